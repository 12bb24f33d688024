#include "masked_edit/masked_text.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace lattix {
namespace {

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// Scripts without capitals have their letters in the last quarter of the code page, which the two signs also share.
bool IsLetter(char character) {
    constexpr unsigned char kLastQuarter = 0xC0, kTimes = 0xD7, kDivide = 0xF7;
    const std::string_view text(&character, 1);
    const auto byte = static_cast<unsigned char>(character);
    return ToUpper(text) != ToLower(text) || (byte >= kLastQuarter && byte != kTimes && byte != kDivide);
}

bool IsPrintable(char character) {
    return static_cast<unsigned char>(character) >= ' ' && character != '\x7F';
}

}  // namespace

MaskedText::MaskedText(std::string_view mask, char prompt) : prompt_(prompt) {
    Case letterCase = Case::Kept;
    bool escaped = false;
    for (size_t at = 0; at < mask.size(); at = NextCharacter(mask, at)) {
        const std::string_view bytes = mask.substr(at, NextCharacter(mask, at) - at);
        if (std::exchange(escaped, false) || bytes.size() > 1) {
            for (const char byte : bytes) positions_.push_back({.character = byte});
        } else if (bytes == "\\") {
            escaped = true;
        } else if (bytes == ">" || bytes == "<") {
            letterCase = bytes == ">" ? Case::Upper : Case::Lower;
        } else {
            positions_.push_back(PositionFor(bytes.front(), letterCase));
        }
    }
}

MaskedText::Position MaskedText::PositionFor(char maskCharacter, Case letterCase) {
    switch (maskCharacter) {
        case '#': return {Kind::Digit, true, letterCase};
        case '9': return {Kind::Digit, false, letterCase};
        case '?': return {Kind::Letter, true, letterCase};
        case 'A': return {Kind::LetterOrDigit, true, letterCase};
        case 'a': return {Kind::LetterOrDigit, false, letterCase};
        case '&': return {Kind::Any, true, letterCase};
        case 'C': return {Kind::Any, false, letterCase};
        default: return {.character = maskCharacter};
    }
}

// A place holds one byte, so it takes no double-byte character.
bool MaskedText::Position::Accepts(char input) const {
    if (IsLeadByte(input)) return false;
    switch (kind) {
        case Kind::Digit: return IsDigit(input);
        case Kind::Letter: return IsLetter(input);
        case Kind::LetterOrDigit: return IsLetter(input) || IsDigit(input);
        case Kind::Any: return IsPrintable(input);
        default: return false;
    }
}

bool MaskedText::IsBlank() const {
    return std::ranges::none_of(positions_, &Position::IsFilled);
}

int MaskedText::PlaceFrom(int position) const {
    while (position < Length() && positions_[position].IsLiteral()) ++position;
    return std::min(position, Length());
}

std::optional<int> MaskedText::PlaceBefore(int position) const {
    for (position = std::min(position, Length()) - 1; position >= 0; --position) {
        if (!positions_[position].IsLiteral()) return position;
    }
    return std::nullopt;
}

std::optional<int> MaskedText::FirstGap() const {
    for (int at = 0; at < Length(); ++at) {
        if (positions_[at].required && !positions_[at].IsFilled()) return at;
    }
    return std::nullopt;
}

std::string MaskedText::Spell(int length, char forEmpty) const {
    std::string text;
    for (int at = 0; at < length; ++at)
        text += positions_[at].character == kEmpty ? forEmpty : positions_[at].character;
    return text;
}

std::string MaskedText::Display() const {
    return Spell(Length(), prompt_);
}

std::string MaskedText::Value() const {
    int end = Length();
    while (end > 0 && !positions_[end - 1].IsFilled()) --end;
    return Spell(end > 0 && PlaceFrom(end) == Length() ? Length() : end, ' ');
}

std::string MaskedText::Entries(int start, int end) const {
    std::string text;
    for (int at = start; at < std::min(end, Length()); ++at) {
        if (positions_[at].IsFilled()) text += positions_[at].character;
    }
    return text;
}

std::optional<int> MaskedText::Insert(std::string_view text, int position) {
    // The caret has passed the literals before it, with which the text may well begin.
    const int start = PlaceBefore(position).value_or(-1) + 1;
    std::optional<int> next = start;
    for (size_t at = 0; next && at < text.size(); ++at) {
        // A field of fixed width is padded with spaces.
        if (*next == Length() && text[at] == ' ') continue;
        next = Put(text[at], *next);
    }
    if (!next) return std::nullopt;
    return PlaceFrom(*next);
}

std::optional<int> MaskedText::Type(char character, int position) {
    const int place = PlaceFrom(position);
    const bool fits = place < Length() && positions_[place].Accepts(character);
    // Typing a literal that the caret has passed by itself does nothing.
    for (int at = PlaceBefore(place).value_or(-1) + 1; !fits && at < place; ++at) {
        if (positions_[at].character == character) return place;
    }
    const std::optional<int> next = Put(character, place);
    if (!next) return std::nullopt;
    return PlaceFrom(*next);
}

// Answers the position after the one that took the character.
std::optional<int> MaskedText::Put(char character, int position) {
    for (; position < Length() && positions_[position].IsLiteral(); ++position) {
        if (positions_[position].character == character) return position + 1;
    }
    if (position == Length()) return std::nullopt;

    Position& place = positions_[position];
    // A prompt such as "0" is also a character that the place can hold, and then counts as that.
    const bool isPrompt = character == prompt_ && !IsLetter(character) && !IsDigit(character);
    if (!isPrompt && place.Accepts(character)) {
        const std::string text(1, character);
        place.character = place.letterCase == Case::Upper   ? ToUpper(text).front()
                          : place.letterCase == Case::Lower ? ToLower(text).front()
                                                            : character;
    } else if (character == prompt_ || character == ' ') {
        place.character = kEmpty;
    } else {
        return SkipToLiteral(character, position);
    }
    return position + 1;
}

// The next literal ends a run of optional places early.
std::optional<int> MaskedText::SkipToLiteral(char literal, int position) {
    int end = position;
    while (end < Length() && !positions_[end].IsLiteral() && !positions_[end].required) ++end;
    if (end == Length() || !positions_[end].IsLiteral() || positions_[end].character != literal) return std::nullopt;
    Erase(position, end);
    return end + 1;
}

void MaskedText::Erase(int start, int end) {
    for (int at = start; at < std::min(end, Length()); ++at) {
        if (!positions_[at].IsLiteral()) positions_[at].character = kEmpty;
    }
}

}  // namespace lattix
