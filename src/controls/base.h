// What the grid, the combo and the drop-down have in common.
#pragma once

#include "controls/object_safety.h"
#include "framework/control.h"

namespace lattix {

class CQVDBBase : public Control {
public:
    static constexpr uint32_t kPersistedVersion = 0x00030008;

    // A property of the container's extended control; nothing when it has none of that name.
    std::optional<Variant> GetExtendedProperty(std::string_view name) const;
    bool IsHostedInBrowser() const;

protected:
    explicit CQVDBBase(const IID& eventsId) : Control(eventsId) {}

    IUnknown* GetInterfaceHook(REFIID iid) override;
    void OnResetState() override;
    void DoPropExchange(PropertyExchange& exchange) override;
    bool OnSetExtent(SIZE& extent) override;
    void OnDraw(Canvas& canvas, const RECT& bounds, const RECT& invalid) override;
    void OnDrawMetafile(Canvas& canvas, const RECT& bounds) override;

private:
    XObjectSafety objectSafety_{*this};
};

}  // namespace lattix
