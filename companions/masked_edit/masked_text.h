// A text under an input mask: a fixed row of positions, each a literal or a place for one character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lattix {

// Characters never shift: typing overwrites a place, and erasing leaves it empty.
class MaskedText {
public:
    // All places start empty.
    MaskedText(std::string_view mask, char prompt);

    int Length() const { return static_cast<int>(positions_.size()); }
    bool IsBlank() const;
    // The first place at or after the position, or else the length.
    int PlaceFrom(int position) const;
    std::optional<int> PlaceBefore(int position) const;
    // The first empty place that must be filled.
    std::optional<int> FirstGap() const;

    // With the prompt character in the empty places.
    std::string Display() const;
    // Ends with the last filled place, unless all are filled; the empty places before it are spaces.
    std::string Value() const;
    // The filled places from `start` up to `end`.
    std::string Entries(int start, int end) const;

    // Each of these answers where the caret goes, or nothing when the input does not fit; the text is then unusable.
    // A text may have the literals or leave them out, and a space or the prompt character leaves a place empty.
    std::optional<int> Insert(std::string_view text, int position);
    std::optional<int> Type(char character, int position);
    void Erase(int start, int end);

private:
    enum class Kind { Literal, Digit, Letter, LetterOrDigit, Any };
    enum class Case { Kept, Upper, Lower };

    struct Position {
        bool Accepts(char input) const;
        bool IsLiteral() const { return kind == Kind::Literal; }
        bool IsFilled() const { return !IsLiteral() && character != kEmpty; }

        Kind kind = Kind::Literal;
        bool required = false;
        Case letterCase = Case::Kept;
        char character = kEmpty;
    };

    static constexpr char kEmpty = '\0';

    static Position PositionFor(char maskCharacter, Case letterCase);
    std::string Spell(int length, char forEmpty) const;
    std::optional<int> Put(char character, int position);
    std::optional<int> SkipToLiteral(char literal, int position);

    std::vector<Position> positions_;
    char prompt_;
};

}  // namespace lattix
