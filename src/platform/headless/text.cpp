// The headless code page is Western European (1252).
#include "platform/text.h"

#include "platform/code_page.h"

namespace lattix {
namespace {

// Every byte outside this run has the number of its character.
constexpr size_t kFirstSpecial = 0x80;
// The index plus 0x80 is the byte: 0x20AC at index 0 is byte 0x80. Bytes without a character of
// their own, such as 0x81, stand for themselves, so that the places after them stay right.
constexpr WideView kSpecials =
    u"\x20AC\x81\x201A\x192\x201E\x2026\x2020\x2021\x2C6\x2030\x160\x2039\x152\x8D\x17D\x8F"
    u"\x90\x2018\x2019\x201C\x201D\x2022\x2013\x2014\x2DC\x2122\x161\x203A\x153\x9D\x17E\x178";

// Matches kSmallLetters index by index. 0xD7 and 0xDF are left out, as they have no partner in the
// code page, and 0x9F pairs with 0xFF.
constexpr std::string_view kCapitals =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8A\x8C\x8E\x9F"
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE"
    "\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\xDE";
constexpr std::string_view kSmallLetters =
    "abcdefghijklmnopqrstuvwxyz\x9A\x9C\x9E\xFF"
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE"
    "\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFE";

void Translate(std::string& text, std::string_view from, std::string_view to) {
    for (char& letter : text) {
        if (const size_t index = from.find(letter); index != std::string_view::npos) letter = to[index];
    }
}

}  // namespace

WideString code_page::Widen(std::string_view text) {
    WideString wide;
    for (const unsigned char byte : text) {
        // Bytes below 0x80 wrap to a huge number, so a single comparison keeps out both sides of
        // the run.
        const size_t special = byte - kFirstSpecial;
        wide += special < kSpecials.size() ? kSpecials[special] : OLECHAR{byte};
    }
    return wide;
}

std::string code_page::Narrow(WideView text) {
    std::string narrow;
    for (const OLECHAR unit : text) {
        const size_t special = kSpecials.find(unit);
        // 0x2122 is found at index 25, which gives 0x80 + 25 = 0x99. Other units keep their
        // number, and those above 0xFF become '?'.
        const size_t byte = special == WideView::npos ? unit : kFirstSpecial + special;
        narrow += byte <= 0xFF ? static_cast<char>(byte) : '?';
    }
    return narrow;
}

void code_page::MakeUpper(std::string& text) {
    Translate(text, kSmallLetters, kCapitals);
}

void code_page::MakeLower(std::string& text) {
    Translate(text, kCapitals, kSmallLetters);
}

// In this code page each character is one byte.
bool IsLeadByte(char) {
    return false;
}

// Small letters decide the order, so '_' (0x5F) comes before the letters, which start at 0x61.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
    return ToLower(a).compare(ToLower(b));
}

}  // namespace lattix
