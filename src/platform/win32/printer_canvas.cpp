#include "platform/printer_canvas.h"

namespace lattix {

void MapToHimetric(Canvas& canvas, POINT origin) {
    SetMapMode(canvas.Handle(), MM_HIMETRIC);
    SetViewportOrgEx(canvas.Handle(), origin.x, origin.y, nullptr);
}

void EndDocument(Canvas& canvas) {
    EndDoc(canvas.Handle());
}

}  // namespace lattix
