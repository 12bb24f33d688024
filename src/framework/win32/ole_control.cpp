#include "framework/win32/ole_control.h"

#include <memory>
#include <utility>

#include "framework/win32/ole_object.h"
#include "framework/win32/persist_guard.h"
#include "framework/win32/property_browsing.h"
#include "framework/win32/view_object.h"

namespace lattix {
namespace {

class OleEmbedding final : public ControlEmbedding {
public:
    explicit OleEmbedding(Control& control)
        : inPlace_(control), object_(control, inPlace_), view_(control), persistence_(control), browsing_(control) {}

    IUnknown* FindInterface(REFIID asked) override {
        const IID& iid = WithDerivedInterface(asked);
        for (IUnknown* found : {object_.Offer(iid), inPlace_.Offer(iid), view_.Offer(iid), persistence_.Offer(iid),
                                browsing_.Offer(iid)}) {
            if (found) return found;
        }
        return nullptr;
    }

    void OnViewChanged() override { view_.SendOnChange(); }
    bool ShowPropertyPages(HWND parent) override { return browsing_.ShowPages(parent); }

private:
    // A base interface is served by one that derives from it.
    static const IID& WithDerivedInterface(const IID& iid) {
        if (iid == IID_IOleWindow) return IID_IOleInPlaceObject;
        if (iid == IID_IViewObject) return IID_IViewObject2;
        if (iid == IID_IPersist) return IID_IPersistStreamInit;
        if (iid == IID_IProvideClassInfo) return IID_IProvideClassInfo2;
        return iid;
    }

    InPlaceObject inPlace_;
    OleObject object_;
    ViewObject view_;
    CQVPersistGuard persistence_;
    PropertyBrowsing browsing_;
};

}  // namespace

ComPtr<IUnknown> MakeOleControl(ComPtr<Control> control, IUnknown* outer) {
    control->SetEmbedding(std::make_unique<OleEmbedding>(*control));
    return Control::Aggregate(std::move(control), outer);
}

}  // namespace lattix
