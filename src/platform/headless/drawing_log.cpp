/*
 * Keeps the logs of one thread as a stack linked through outer_: a new log becomes the current
 * one, and its destructor brings back the one before. Logs therefore have to be destroyed on their
 * own thread, in the reverse order of creation.
 */
#include "platform/headless/drawing_log.h"

#include <ranges>
#include <utility>

namespace lattix::headless {
namespace {

thread_local DrawingLog* currentLog = nullptr;

}  // namespace

DrawingLog::DrawingLog() : outer_(std::exchange(currentLog, this)) {}

DrawingLog::~DrawingLog() {
    currentLog = outer_;
}

DrawingLog* DrawingLog::Current() {
    return currentLog;
}

std::vector<std::string> DrawingLog::Texts() const {
    std::vector<std::string> texts;
    for (const Drawing& drawing : drawings_) {
        if (drawing.kind == Drawing::Kind::Text) texts.push_back(drawing.text);
    }
    return texts;
}

// Points into drawings_, so the result is good until the next Add or Clear.
const Drawing* DrawingLog::FindText(std::string_view text) const {
    for (const Drawing& drawing : drawings_ | std::views::reverse) {
        if (drawing.kind == Drawing::Kind::Text && drawing.text == text) return &drawing;
    }
    return nullptr;
}

COLORREF DrawingLog::FillAt(POINT point) const {
    for (const Drawing& drawing : drawings_ | std::views::reverse) {
        // Where the clip cut a fill off, the search goes on to earlier ones.
        if (drawing.kind == Drawing::Kind::Fill && Contains(Intersection(drawing.rect, drawing.clip), point))
            return drawing.color;
    }
    return CLR_INVALID;
}

}  // namespace lattix::headless
