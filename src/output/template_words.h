// The words of an HTML template.
#pragma once

#include <optional>
#include <string_view>

#include "platform/types.h"

namespace lattix {

class TemplateScanner {
public:
    explicit TemplateScanner(std::string_view text)
        : text_(text), lastQuote_(text.rfind('"')), lastBracket_(text.rfind(']')) {}

    size_t Position() const { return position_; }
    void MoveTo(size_t position) { position_ = position; }
    bool AtEnd() const { return position_ >= text_.size(); }
    char TakeCharacter() { return text_[position_++]; }
    // Takes the next character if it is this one.
    bool Take(char character);

    // A word in double quotes or square brackets keeps them. Empty before a character that starts no word.
    std::string_view ReadWord();
    // The word after "=", without its quotes; empty when no "=" follows.
    std::string_view ReadValue();

private:
    void SkipBlanks();
    // Where the quoted word that starts here ends, if one does.
    std::optional<size_t> EndOfQuotes() const;

    std::string_view text_;
    size_t position_ = 0;
    // So that a quote that is never closed costs no search.
    size_t lastQuote_;
    size_t lastBracket_;
};

// Whether the word is the keyword or its first characters, in any case.
bool Abbreviates(std::string_view word, std::string_view keyword);
// Only digits.
std::optional<int> ParseNumber(std::string_view word);
// "#RRGGBB", or one of the sixteen names.
std::optional<COLORREF> QVParseHtmlColor(std::string_view word);

}  // namespace lattix
