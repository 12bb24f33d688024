#include "framework/font_holder.h"

#include <utility>

#include "framework/automation_error.h"

namespace lattix {

// A font may keep its sink for longer than the holder lives, so the sink is an object of its own.
class FontHolder::Listener final : public ComObject<IPropertyNotifySink> {
public:
    explicit Listener(std::function<void()> onChanged) : onChanged_(std::move(onChanged)) {}

    void Silence() { silent_ = true; }

    HRESULT STDMETHODCALLTYPE OnChanged(DISPID) override {
        const ComPtr<Listener> keepAlive = this;
        return CatchAsResult([&] {
            if (!silent_) onChanged_();
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }

private:
    std::function<void()> onChanged_;
    bool silent_ = false;
};

FontHolder::FontHolder(std::function<void()> onChanged) {
    if (onChanged) listener_ = MakeCom<Listener>(std::move(onChanged));
}

FontHolder::~FontHolder() {
    if (listener_) listener_->Silence();
    Disconnect();
}

void FontHolder::Initialize(const FontDescription& description, IFontDisp* source) {
    const ComPtr<IFont> original = Query<IFont>(source);
    ComPtr<IFont> copy;
    if (original) original->Clone(copy.Put());
    SetFont(copy ? copy : CreateStandardFont(description));
}

void FontHolder::SetFont(ComPtr<IFont> font) {
    Disconnect();
    dispatch_.Reset();
    font_ = std::move(font);
    const auto points = Query<IConnectionPointContainer>(font_);
    if (!listener_ || !points || FAILED(points->FindConnectionPoint(IID_IPropertyNotifySink, point_.Put()))) return;
    if (FAILED(point_->Advise(listener_.Get(), &cookie_))) point_.Reset();
}

// One object for the font, so that a host sees the same one each time it asks.
ComPtr<IFontDisp> FontHolder::Dispatch() const {
    if (!dispatch_ && font_) dispatch_ = DispatchOf(font_.Get());
    return dispatch_;
}

HFONT FontHolder::Handle() const {
    return HandleOf(font_.Get());
}

void FontHolder::Disconnect() {
    if (const ComPtr<IConnectionPoint> point = std::move(point_)) point->Unadvise(cookie_);
}

}  // namespace lattix
