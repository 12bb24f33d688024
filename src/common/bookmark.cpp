/*
 * Turns row names from cursors, host variants and plain text into `Bookmark` values, and back into
 * variants for the host. Variants and text both reach the span constructor through
 * `QVCopyBookmark`, where a null pointer becomes the empty bookmark. Text counts its terminating
 * NUL in the length, and `Text` cuts it off again on the way out.
 */
#include "common/bookmark.h"

#include <algorithm>
#include <climits>

#include "common/variants.h"

namespace lattix {
namespace {

Bookmark FromByteArray(SAFEARRAY* array) {
    LONG first = 0;
    LONG last = 0;
    if (!array || FAILED(SafeArrayGetLBound(array, 1, &first)) || FAILED(SafeArrayGetUBound(array, 1, &last)))
        return {};

    void* bytes = nullptr;
    if (last < first || FAILED(SafeArrayAccessData(array, &bytes))) return {};
    // Both bounds are inclusive, so 0 to 15 gives 16 bytes. The sum is done in 64 bits because the
    // distance between two LONG bounds may not fit in a LONG.
    const Bookmark bookmark = QVCopyBookmark(static_cast<size_t>(int64_t{last} - first + 1), bytes);
    SafeArrayUnaccessData(array);
    return bookmark;
}

}  // namespace

Bookmark::Bookmark(std::span<const uint8_t> bytes)
    : length_(static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX))) {
    std::copy_n(bytes.begin(), Size(), bytes_.begin());
}

Bookmark Bookmark::FromText(std::string_view text) {
    Bookmark bookmark = QVCopyBookmark(text.size(), text.data());
    // Even "" therefore gets length 1 and is not the empty bookmark.
    ++bookmark.length_;  // the NUL is there already
    return bookmark;
}

std::string_view Bookmark::Text() const {
    const std::string_view text(reinterpret_cast<const char*>(Data()), Bytes().size());
    return text.substr(0, text.find('\0'));
}

Bookmark QVCopyBookmark(size_t length, const void* bytes) {
    return bytes ? Bookmark({static_cast<const uint8_t*>(bytes), length}) : Bookmark();
}

Bookmark QVBookmarkFromVariant(const VARIANT& value) {
    const VARIANT direct = QVDerefVariant(value);
    if (direct.vt == VT_EMPTY || direct.vt == VT_NULL) return {};
    if (direct.vt == kByteArrayType) return FromByteArray(direct.parray);
    const std::optional<std::string> text = ToText(direct);
    return text ? Bookmark::FromText(*text) : Bookmark();
}

Variant QVBookmarkToVariant(const Bookmark& bookmark, VARTYPE type) {
    if (bookmark.IsEmpty() || type == VT_EMPTY || type == VT_NULL) return Variant::Null();
    if (type == kByteArrayType) return Variant::Bytes(bookmark.Bytes());
    Variant text(bookmark.Text());
    if (type == VT_BSTR) return text;
    return ChangeType(text, type).value_or(Variant::Null());
}

}  // namespace lattix
