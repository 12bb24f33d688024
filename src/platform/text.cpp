/*
 * Folds and compares text with a fast path for plain ASCII and the code page's own routines for
 * the rest. The split matters because the second byte of a two-byte character can have the value
 * of an ASCII letter, and folding it alone would change the character.
 */
#include "platform/text.h"

#include "platform/code_page.h"

namespace lattix {
namespace {

constexpr char AsciiUpper(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

constexpr char AsciiLower(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

}  // namespace

size_t NextCharacter(std::string_view text, size_t position) {
    if (position >= text.size()) return text.size();
    // A lead byte at the very end has no partner: in three bytes with one at position 2, the
    // result is 3, not 4.
    return std::min(position + (IsLeadByte(text[position]) ? 2 : 1), text.size());
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    if (IsAscii(text)) {
        std::ranges::transform(result, result.begin(), AsciiUpper);
    } else {
        code_page::MakeUpper(result);
    }
    return result;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    if (IsAscii(text)) {
        std::ranges::transform(result, result.begin(), AsciiLower);
    } else {
        code_page::MakeLower(result);
    }
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Folding byte by byte is right only up to the first byte that may belong to a wider character.
    for (size_t i = 0; i < a.size(); ++i) {
        // All bytes before `i` were ASCII in both texts, so `i` starts a character in each and the
        // tails can be folded separately.
        if (!IsAscii(a[i]) || !IsAscii(b[i])) return ToLower(a.substr(i)) == ToLower(b.substr(i));
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix is cut to its own length, and the size check then answers
    // false.
    return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace lattix
