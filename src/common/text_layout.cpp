#include "common/text_layout.h"

#include <algorithm>

#include "platform/text.h"

namespace lattix {
namespace {

// An alignment is three times its horizontal part plus its vertical part.
enum class Horizontal { Left, Right, Center };
enum class Vertical { Top, Middle, Bottom };
constexpr int kVerticalChoices = 3;

Horizontal HorizontalPart(BoxAlignment alignment) {
    return static_cast<Horizontal>(static_cast<int>(alignment) / kVerticalChoices);
}

Vertical VerticalPart(BoxAlignment alignment) {
    return static_cast<Vertical>(static_cast<int>(alignment) % kVerticalChoices);
}

// Takes the text before the first line break off `text`, and the break with it: CR, LF, CR LF or LF CR.
std::string_view TakeParagraph(std::string_view& text) {
    const std::string_view paragraph = text.substr(0, text.find_first_of("\r\n"));
    text.remove_prefix(paragraph.size());
    const bool pair = text.starts_with("\r\n") || text.starts_with("\n\r");
    text.remove_prefix(std::min<size_t>(pair ? 2 : 1, text.size()));
    return paragraph;
}

class TextMeasure {
public:
    TextMeasure(const Canvas& canvas, Ampersand ampersand) : canvas_(canvas), ampersand_(ampersand) {}

    SIZE Extent(std::string_view text) const {
        return ampersand_ == Ampersand::Literal ? canvas_.TextExtent(text) : QVGetTextExtentNoMnemonic(canvas_, text);
    }

    SIZE WrappedExtent(std::string_view text, int width) const {
        SIZE total{};
        bool firstLine = true;
        while (!text.empty()) {
            std::string_view paragraph = TakeParagraph(text);
            do {
                const size_t length = width > 0 ? FirstLineLength(paragraph, width) : paragraph.size();
                const SIZE line = LineExtent(paragraph.substr(0, length));
                total = {firstLine ? line.cx : width, total.cy + line.cy};
                firstLine = false;
                paragraph.remove_prefix(length);
            } while (!paragraph.empty());
        }
        return total;
    }

private:
    SIZE LineExtent(std::string_view line) const {
        const SIZE extent = line.empty() ? SIZE{} : Extent(line);
        return extent.cy > 0 ? extent : Extent("Ty");
    }

    // The line is full at the first character other than a space that starts at or beyond `width`. It then ends after
    // its last space or, without one, before that character.
    size_t FirstLineLength(std::string_view paragraph, int width) const {
        const size_t full = paragraph.find_first_not_of(' ', LengthThatFills(paragraph, width));
        if (full == std::string_view::npos) return paragraph.size();
        const size_t lastSpace = paragraph.rfind(' ', full);
        return lastSpace == std::string_view::npos ? full : lastSpace + 1;
    }

    // The shortest run of whole characters that is at least `width` wide, or all of them. The search doubles its reach
    // and then bisects, so its cost follows the length of the line and not that of the text.
    size_t LengthThatFills(std::string_view text, int width) const {
        constexpr size_t kFirstReach = 32;
        const auto isNarrow = [&](size_t length) { return Extent(text.substr(0, length)).cx < width; };

        size_t narrow = 0;
        size_t wide = std::min(kFirstReach, text.size());
        while (isNarrow(wide)) {
            if (wide == text.size()) return wide;
            narrow = wide;
            wide = std::min(2 * wide, text.size());
        }
        while (wide - narrow > 1) {
            const size_t middle = narrow + (wide - narrow) / 2;
            (isNarrow(middle) ? narrow : wide) = middle;
        }

        size_t length = 0;
        while (length < wide) length = NextCharacter(text, length);
        return length;
    }

    const Canvas& canvas_;
    Ampersand ampersand_;
};

}  // namespace

RECT QVAlignRectInRect(const RECT& rect, SIZE size, BoxAlignment alignment) {
    if (alignment < BoxAlignment::LeftTop || alignment > BoxAlignment::CenterBottom) return rect;

    POINT corner{rect.left, rect.top};
    switch (HorizontalPart(alignment)) {
        case Horizontal::Left: break;
        case Horizontal::Right: corner.x = rect.right - size.cx + 1; break;
        case Horizontal::Center: corner.x += Width(rect) / 2 - size.cx / 2; break;
    }
    switch (VerticalPart(alignment)) {
        case Vertical::Top: break;
        case Vertical::Middle: corner.y += Height(rect) / 2 - size.cy / 2; break;
        case Vertical::Bottom: corner.y = rect.bottom - size.cy + 1; break;
    }
    return {corner.x, corner.y, corner.x + size.cx - 1, corner.y + size.cy - 1};
}

RECT QVMeasureCellText(const Canvas& canvas, const RECT& rect, std::string_view text, BoxAlignment alignment,
                       bool wordWrap, Ampersand ampersand) {
    const TextMeasure measure(canvas, ampersand);
    SIZE size{};
    if (!text.empty()) size = wordWrap ? measure.WrappedExtent(text, Width(rect)) : measure.Extent(text);
    if (HorizontalPart(alignment) == Horizontal::Right) ++size.cx;
    return QVAlignRectInRect(rect, size, alignment);
}

SIZE QVGetTextExtentNoMnemonic(const Canvas& canvas, std::string_view text) {
    if (text.find('&') == std::string_view::npos) return canvas.TextExtent(text);
    return canvas.TextExtent(QVStripMnemonics(text));
}

std::string QVStripMnemonics(std::string_view text) {
    std::string stripped;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '&') ++at;
        if (at < text.size()) stripped += text[at];
    }
    return stripped;
}

}  // namespace lattix
