// The opaque name of one row, and its forms at the automation boundary.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/variant.h"

namespace lattix {

inline constexpr VARTYPE kByteArrayType = VT_ARRAY | VT_UI1;

// A value that compares and hashes by its length and bytes. The empty one names no row. Host code can supply more than
// `kMaxBytes` bytes: the rest are dropped, and only `Length` tells of them.
class Bookmark {
public:
    static constexpr int kMaxBytes = 32;

    Bookmark() = default;
    explicit Bookmark(std::span<const uint8_t> bytes);
    // The characters and a terminating NUL.
    static Bookmark FromText(std::string_view text);

    bool IsEmpty() const { return length_ == 0; }
    int Length() const { return length_; }

    // The bytes that are kept, which is what a cursor is given.
    const uint8_t* Data() const { return bytes_.data(); }
    int Size() const { return length_ < kMaxBytes ? length_ : kMaxBytes; }
    std::span<const uint8_t> Bytes() const { return {Data(), static_cast<size_t>(Size())}; }
    // The kept bytes up to their first NUL.
    std::string_view Text() const;

    auto operator<=>(const Bookmark&) const = default;

private:
    int length_ = 0;
    std::array<uint8_t, kMaxBytes> bytes_{};  // zero past the length
};

// From the length and pointer of a cursor call, reading at most `Bookmark::kMaxBytes`. Null gives the empty bookmark.
Bookmark QVCopyBookmark(size_t length, const void* bytes);

// A byte array gives its bytes and any other value its text; Empty, Null and what has no text give the empty bookmark.
Bookmark QVBookmarkFromVariant(const VARIANT& value);
// Null for the empty bookmark, and for one whose text cannot be converted to `type`.
Variant QVBookmarkToVariant(const Bookmark& bookmark, VARTYPE type);

}  // namespace lattix

template <>
struct std::hash<lattix::Bookmark> {
    size_t operator()(const lattix::Bookmark& bookmark) const noexcept {
        return std::hash<std::string_view>()({reinterpret_cast<const char*>(bookmark.Data()), bookmark.Bytes().size()});
    }
};
