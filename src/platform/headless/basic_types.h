// Integers, handles and small records, each as wide as on 64-bit Windows.
#pragma once

#include <cstddef>
#include <cstdint>

#define CALLBACK
#define STDMETHODCALLTYPE
#define OLESTR(text) u##text

using BYTE = uint8_t;
using CHAR = char;
using WORD = uint16_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using INT = int;
using UINT = unsigned;
using BOOL = int;
using LONG = int32_t;
using ULONG = uint32_t;
using DWORD = uint32_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using FLOAT = float;
using DOUBLE = double;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HRESULT = int32_t;
using SCODE = int32_t;
using LCID = DWORD;
using COLORREF = DWORD;
using CLIPFORMAT = WORD;
using OLECHAR = char16_t;
using WCHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPSTR = char*;
using LPCSTR = const char*;

constexpr BOOL FALSE = 0, TRUE = 1;
constexpr int MAX_PATH = 260;

using HANDLE = void*;
using HGLOBAL = void*;
using HWND = struct HWND__*;
using HDC = struct HDC__*;
using HFONT = struct HFONT__*;
using HBITMAP = struct HBITMAP__*;
using HPEN = struct HPEN__*;
using HBRUSH = struct HBRUSH__*;
using HPALETTE = struct HPALETTE__*;
using HICON = struct HICON__*;
using HCURSOR = HICON;
using HMETAFILE = struct HMETAFILE__*;
using HACCEL = struct HACCEL__*;
using HHOOK = struct HHOOK__*;
using HINSTANCE = struct HINSTANCE__*;
using HMODULE = HINSTANCE;

struct RECT {
    LONG left, top, right, bottom;
};
struct RECTL {
    LONG left, top, right, bottom;
};
struct POINT {
    LONG x, y;
};
struct POINTL {
    LONG x, y;
};
struct POINTF {
    float x, y;
};
struct SIZE {
    LONG cx, cy;
};
using SIZEL = SIZE;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x, y, cx, cy;
    UINT flags;
};

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

struct CONTROLINFO {
    ULONG cb;
    HACCEL hAccel;
    USHORT cAccel;
    DWORD dwFlags;
};

struct LARGE_INTEGER {
    LONGLONG QuadPart;
};
struct ULARGE_INTEGER {
    ULONGLONG QuadPart;
};
struct FILETIME {
    DWORD dwLowDateTime, dwHighDateTime;
};
struct SYSTEMTIME {
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];

    bool operator==(const GUID&) const = default;
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{}, IID_NULL{}, CLSID_NULL{};

constexpr WORD LOWORD(uint64_t value) {
    return static_cast<WORD>(value);
}
constexpr WORD HIWORD(uint64_t value) {
    return static_cast<WORD>(value >> 16);
}
constexpr BYTE LOBYTE(uint64_t value) {
    return static_cast<BYTE>(value);
}
constexpr BYTE HIBYTE(uint64_t value) {
    return static_cast<BYTE>(value >> 8);
}
constexpr LONG MAKELONG(uint64_t low, uint64_t high) {
    return static_cast<LONG>(LOWORD(low) | DWORD{LOWORD(high)} << 16);
}
constexpr WPARAM MAKEWPARAM(uint64_t low, uint64_t high) {
    return static_cast<DWORD>(MAKELONG(low, high));
}
constexpr LPARAM MAKELPARAM(uint64_t low, uint64_t high) {
    return static_cast<DWORD>(MAKELONG(low, high));
}
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM wParam) {
    return static_cast<short>(HIWORD(wParam));
}

constexpr COLORREF RGB(int red, int green, int blue) {
    return LOBYTE(red) | LOBYTE(green) << 8 | LOBYTE(blue) << 16;
}
constexpr BYTE GetRValue(COLORREF color) {
    return LOBYTE(color);
}
constexpr BYTE GetGValue(COLORREF color) {
    return LOBYTE(color >> 8);
}
constexpr BYTE GetBValue(COLORREF color) {
    return LOBYTE(color >> 16);
}
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Rounds halves away from zero; -1 on overflow or division by zero.
int MulDiv(int number, int numerator, int denominator);

void* CoTaskMemAlloc(size_t size);
void CoTaskMemFree(void* memory);

constexpr LCID LOCALE_USER_DEFAULT = 0x400, LOCALE_SYSTEM_DEFAULT = 0x800;
constexpr int FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700;
constexpr int ANSI_CHARSET = 0, DEFAULT_CHARSET = 1;
