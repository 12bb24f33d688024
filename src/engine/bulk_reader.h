// Reading all rows of the data source for export or printing, without moving the grid.
#pragma once

#include "platform/types.h"
#include "resources/enumerations.h"

namespace lattix {

class CQVColumn;
class CQVGridEngine;

// Takes the rows one by one. Answering false ends the read.
class CQVRowSink {
public:
    // `index` counts the columns handed over in this row; the value is the column's output text.
    virtual bool SetColumnValue(int index, CQVColumn& column) = 0;
    virtual bool EndRow() = 0;
    // What a read answers that the sink or the host has ended.
    virtual HRESULT GetErrorResult() const = 0;
    virtual int GetPageNumber() const { return 1; }

protected:
    ~CQVRowSink() = default;
};

// Decides between RowExport and RowPrint.
enum class OutputKind { Export, Print };

// Fires RowLoaded and the row's event for each row that `flags` chooses, and then hands it to the sink. A cursor that
// fails ends the read with its result; the rows handed over until then stay so.
HRESULT ReadRows(CQVGridEngine& engine, ExportFlags flags, CQVRowSink& sink, OutputKind kind);

}  // namespace lattix
