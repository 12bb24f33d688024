// One document on a printer.
#pragma once

#include "print/printer.h"

namespace lattix {

// Nothing reaches the spooler before the first page is begun, and a document that is not ended is thrown away.
class Document {
public:
    Document(OwnedDC dc, const QV_PRINT_SETTINGS& settings);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document();

    // It counts in HIMETRIC from the corner of the margins.
    HDC Context() const { return dc_.get(); }
    // What lies inside the margins and within the printer's reach.
    RECT PrintRect() const { return printRect_; }

    // Each does nothing when there is nothing to do. Once one has failed, all fail.
    bool BeginPage();
    bool FinishPage();
    bool Finish();
    PrintFailure Failure() const { return failure_; }
    bool HasPages() const { return hasPages_; }

private:
    void Map();
    bool Check(int result);

    OwnedDC dc_;
    POINT origin_{};
    RECT printRect_{};
    bool inDocument_ = false;
    bool inPage_ = false;
    bool hasPages_ = false;
    PrintFailure failure_;
};

}  // namespace lattix
