// The standard font object, and plain fonts to draw with.
#pragma once

#include <string>
#include <utility>

#include "platform/com.h"

namespace lattix {

struct FontDescription {
    static constexpr int64_t kSizeUnitsPerPoint = 10000;

    bool operator==(const FontDescription&) const = default;

    std::string name = "MS Sans Serif";
    int64_t size = 82500;
    int16_t weight = FW_NORMAL;
    int16_t charset = ANSI_CHARSET;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// It also answers IFontDisp, IPersistStream and IConnectionPointContainer. Null when it cannot be made.
ComPtr<IFont> CreateStandardFont(const FontDescription& description = {});
// What the font does not tell stays as in `fallback`. Wine tells the face and size that it found, not those asked for.
FontDescription Describe(IFont& font, FontDescription fallback = {});
// The object to hand a host for `font`, which is the font to it. Null for no font.
ComPtr<IFontDisp> DispatchOf(IFont* font);
// The object owns the handle, which lasts only until the font changes. Null for no font.
HFONT HandleOf(IFont* font);

// An owned font without an object around it. A default-made one is empty.
class Font {
public:
    Font() = default;
    // At its size on the screen.
    explicit Font(const FontDescription& description);
    // `height` stands in for the size, in logical units: negative for the characters, positive for the whole line.
    Font(const FontDescription& description, int height);
    Font(Font&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Font& operator=(Font&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Font();

    explicit operator bool() const { return handle_ != nullptr; }
    HFONT Handle() const { return handle_; }

private:
    HFONT handle_ = nullptr;
};

}  // namespace lattix
