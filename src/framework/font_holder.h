// A font property: a standard font object, and word of the changes that a host makes to it.
#pragma once

#include <functional>

#include "platform/font.h"

namespace lattix {

class FontHolder {
public:
    // `onChanged` runs when a property of the held font changes, not when the holder is given another font.
    explicit FontHolder(std::function<void()> onChanged = {});
    FontHolder(const FontHolder&) = delete;
    FontHolder& operator=(const FontHolder&) = delete;
    ~FontHolder();

    // Holds a copy of `source` or, when that is null or no font, a new font as described.
    void Initialize(const FontDescription& description, IFontDisp* source = nullptr);
    // Holds this very object. Null empties the holder.
    void SetFont(ComPtr<IFont> font);

    bool IsEmpty() const { return !font_; }
    // These answer null while the holder is empty.
    IFont* Font() const { return font_.Get(); }
    ComPtr<IFontDisp> Dispatch() const;
    // Scaled for the screen. It belongs to the font object, and lasts until the font changes.
    HFONT Handle() const;

private:
    class Listener;

    void Disconnect();

    ComPtr<Listener> listener_;
    ComPtr<IFont> font_;
    mutable ComPtr<IFontDisp> dispatch_;  // what a host is handed for the font
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

}  // namespace lattix
