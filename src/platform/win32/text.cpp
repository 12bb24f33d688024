#include "platform/text.h"

#include "platform/code_page.h"

namespace lattix {

WideString code_page::Widen(std::string_view text) {
    const int length = static_cast<int>(text.size());
    WideString wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), length));
    return wide;
}

std::string code_page::Narrow(WideView text) {
    const auto convert = [text](char* buffer, int size) {
        return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), buffer, size, nullptr,
                                   nullptr);
    };
    std::string narrow(convert(nullptr, 0), '\0');
    convert(narrow.data(), static_cast<int>(narrow.size()));
    return narrow;
}

void code_page::MakeUpper(std::string& text) {
    CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
}

void code_page::MakeLower(std::string& text) {
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
}

bool IsLeadByte(char byte) {
    return !IsAscii(byte) && IsDBCSLeadByte(static_cast<BYTE>(byte));
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return int{b.empty()} - int{a.empty()};
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) -
           CSTR_EQUAL;
}

}  // namespace lattix
