// 8-bit text in the system's code page, where a character may take two bytes.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace lattix {

constexpr bool IsAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}
constexpr bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char byte) { return IsAscii(byte); });
}

bool IsLeadByte(char byte);
// Where the character after the one at `position` starts; never beyond the end.
size_t NextCharacter(std::string_view text, size_t position);

// Neither changes the length.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
// Negative, zero or positive, in the order of the user's language.
int CompareIgnoringCase(std::string_view a, std::string_view b);

}  // namespace lattix
