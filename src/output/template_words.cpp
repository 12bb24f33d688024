#include "output/template_words.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/text.h"

namespace lattix {
namespace {

constexpr std::string_view kBlanks = "\t\n\r ";
constexpr std::string_view kEncodedBlank = "%20";
constexpr std::string_view kWordEnds = "\t\n\r \"%,:;<=>[]{}";

std::optional<int> ParseDigits(std::string_view digits, int base) {
    unsigned value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    return error == std::errc() && stop == end && value <= INT32_MAX ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

bool TemplateScanner::Take(char character) {
    if (AtEnd() || text_[position_] != character) return false;
    ++position_;
    return true;
}

void TemplateScanner::SkipBlanks() {
    while (!AtEnd()) {
        if (text_.substr(position_).starts_with(kEncodedBlank)) {
            position_ += kEncodedBlank.size();
        } else if (kBlanks.find(text_[position_]) != std::string_view::npos) {
            ++position_;
        } else {
            break;
        }
    }
}

std::optional<size_t> TemplateScanner::EndOfQuotes() const {
    if (AtEnd() || (text_[position_] != '"' && text_[position_] != '[')) return std::nullopt;
    const bool inBrackets = text_[position_] == '[';
    const size_t last = inBrackets ? lastBracket_ : lastQuote_;
    if (last == std::string_view::npos || last <= position_) return std::nullopt;
    return text_.find(inBrackets ? ']' : '"', position_ + 1) + 1;
}

std::string_view TemplateScanner::ReadWord() {
    SkipBlanks();
    const size_t start = position_;
    const auto quoted = EndOfQuotes();
    position_ = quoted ? *quoted : std::min(text_.find_first_of(kWordEnds, start), text_.size());
    const std::string_view word = text_.substr(start, position_ - start);
    if (!word.empty()) SkipBlanks();
    return word;
}

std::string_view TemplateScanner::ReadValue() {
    if (!Take('=')) return {};
    const std::string_view word = ReadWord();
    return word.starts_with('"') || word.starts_with('[') ? word.substr(1, word.size() - 2) : word;
}

bool Abbreviates(std::string_view word, std::string_view keyword) {
    return !word.empty() && word.size() <= keyword.size() && StartsWithIgnoringCase(keyword, word);
}

std::optional<int> ParseNumber(std::string_view word) {
    return ParseDigits(word, 10);
}

std::optional<COLORREF> QVParseHtmlColor(std::string_view word) {
    constexpr std::pair<std::string_view, COLORREF> kNames[] = {
        {"BLACK", 0x000000},  {"MAROON", 0x000080},  {"GREEN", 0x008000}, {"OLIVE", 0x008080},
        {"NAVY", 0x800000},   {"PURPLE", 0x800080},  {"TEAL", 0x808000},  {"GRAY", 0x808080},
        {"SILVER", 0xC0C0C0}, {"RED", 0x0000FF},     {"LIME", 0x00FF00},  {"YELLOW", 0x00FFFF},
        {"BLUE", 0xFF0000},   {"FUCHSIA", 0xFF00FF}, {"AQUA", 0xFFFF00},  {"WHITE", 0xFFFFFF}};
    if (word.size() == std::string_view("#RRGGBB").size() && word.front() == '#') {
        const auto rgb = ParseDigits(word.substr(1), 16);
        return rgb ? std::optional<COLORREF>(RGB(*rgb >> 16, (*rgb >> 8) & 0xFF, *rgb & 0xFF)) : std::nullopt;
    }
    for (const auto& [name, color] : kNames) {
        if (Abbreviates(word, name)) return color;
    }
    return std::nullopt;
}

}  // namespace lattix
