// Rows as delimited text, one line each.
#pragma once

#include "output/file_sink.h"

namespace lattix {

class CQVTextExporter final : public FileSink {
public:
    // 0 stands for none.
    CQVTextExporter(char delimiter, char separator)
        : delimiter_(delimiter ? 1 : 0, delimiter), separator_(separator ? 1 : 0, separator) {}

    // A delimiter inside the text is doubled.
    bool WriteField(int index, std::string_view text);
    bool SetColumnValue(int index, CQVColumn& column) override;
    bool EndRow() override;

private:
    std::string delimiter_;
    std::string separator_;
};

}  // namespace lattix
