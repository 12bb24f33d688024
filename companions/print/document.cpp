#include "print/document.h"

#include "platform/printer_canvas.h"

namespace lattix {
namespace {

constexpr char kDocumentName[] = "Lattix grid";

// The numbers under which a device tells of one direction.
struct Axis {
    int resolution;
    int paper;
    int unreachable;
    int reachable;
};
constexpr Axis kAcross{LOGPIXELSX, PHYSICALWIDTH, PHYSICALOFFSETX, HORZRES};
constexpr Axis kDown{LOGPIXELSY, PHYSICALHEIGHT, PHYSICALOFFSETY, VERTRES};

struct Span {
    int firstDot;
    int himetricLength;
};

// Margins count from the paper's edge, and dots from the first that the printer can reach.
Span BetweenMargins(HDC dc, const Axis& axis, int before, int after) {
    const int resolution = GetDeviceCaps(dc, axis.resolution);
    const int paper = GetDeviceCaps(dc, axis.paper);
    const int offset = GetDeviceCaps(dc, axis.unreachable);
    const auto dots = [&](int margin) {
        return static_cast<int>(
            std::clamp<int64_t>(int64_t{margin} * resolution / QV_PRINT_SETTINGS::kMarginUnitsPerInch, 0, paper));
    };
    const int first = std::max(dots(before) - offset, 0);
    const int end = std::min(paper - dots(after) - offset, GetDeviceCaps(dc, axis.reachable));
    return {first, MulDiv(std::max(end - first, 0), kPrinterUnitsPerInch, resolution)};
}

}  // namespace

Document::Document(OwnedDC dc, const QV_PRINT_SETTINGS& settings) : dc_(std::move(dc)) {
    const Span across = BetweenMargins(Context(), kAcross, settings.marginLeft, settings.marginRight);
    const Span down = BetweenMargins(Context(), kDown, settings.marginTop, settings.marginBottom);
    origin_ = {across.firstDot, down.firstDot};
    printRect_ = {0, 0, across.himetricLength, -down.himetricLength};
    Map();
}

Document::~Document() {
    if (inDocument_) AbortDoc(Context());
}

void Document::Map() {
    Canvas canvas(Context());
    MapToHimetric(canvas, origin_);
}

// A printer that writes to a file asks for its name, and the user may cancel there too.
bool Document::Check(int result) {
    if (result > 0) return true;
    const DWORD error = GetLastError();
    const bool cancelled = error == ERROR_CANCELLED || error == ERROR_PRINT_CANCELLED;
    failure_ = cancelled     ? MessageId::PrintCancelled
               : inDocument_ ? MessageId::InternalPrintError
                             : MessageId::PrinterNotAvailable;
    return false;
}

bool Document::BeginPage() {
    if (failure_ || inPage_) return !failure_;
    const DOCINFOA description{.cbSize = sizeof description, .lpszDocName = kDocumentName};
    inDocument_ = inDocument_ || Check(StartDocA(Context(), &description));
    inPage_ = inDocument_ && Check(StartPage(Context()));
    Map();  // a driver may reset the context for each page
    return inPage_;
}

bool Document::FinishPage() {
    if (failure_ || !inPage_) return !failure_;
    inPage_ = false;
    hasPages_ = true;
    return Check(EndPage(Context()));
}

bool Document::Finish() {
    if (!FinishPage() || !inDocument_) return !failure_;
    inDocument_ = !Check(EndDoc(Context()));
    return !inDocument_;
}

}  // namespace lattix
