// The font of a style set.
#pragma once

#include "framework/font_holder.h"

namespace lattix {

// A font that counts as set from the start, or else from the first change that a host makes to it.
class CQVFontObject {
public:
    explicit CQVFontObject(bool hasFont) : hasFont_(hasFont) {}

    bool HasFont() const { return hasFont_; }
    FontHolder& Holder() { return holder_; }
    const FontHolder& Holder() const { return holder_; }
    ComPtr<IFontDisp> GetFontDispatch() const { return holder_.Dispatch(); }

private:
    void OnFontChanged() { hasFont_ = true; }

    bool hasFont_;
    FontHolder holder_{[this] { OnFontChanged(); }};
};

}  // namespace lattix
