// The StyleSet automation object.
#pragma once

#include <string>

#include "framework/automation.h"
#include "model/layout_host.h"
#include "model/style_set_data.h"

namespace lattix {

class PropertyExchange;

// Couples the attributes with the control whose units and font they need. It may outlive that
// control, so code here must allow for a null GetControl().
class CQVStyleSet final : public AutomationObject {
public:
    // Wraps `data`, or new attributes of that name.
    static ComPtr<CQVStyleSet> Create(const LayoutLink& link, std::string name, ComPtr<CQVStyleSetData> data = nullptr);
    // `data` must not be null, since the methods dereference it unchecked. Create is the way in
    // when there are no attributes yet.
    CQVStyleSet(LayoutLink link, ComPtr<CQVStyleSetData> data) : link_(std::move(link)), data_(std::move(data)) {}

    static const DispatchTable& Members();
    const DispatchTable& Table() const override { return Members(); }

    void RefusePut(const Member& property) const override;

    // The reference is valid as long as something holds the attributes; keeping it longer takes a
    // ComPtr.
    CQVStyleSetData& GetData() const { return *data_; }

    // Saves under `name`. The designer transfer asks for `extendedFont`, which adds the font as a blob.
    void DoPropExchange(PropertyExchange& exchange, const std::string& prefix, std::string name, bool extendedFont);

private:
    IUnknown* FindInterface(REFIID iid) override;

    float GetPictureMetaWidth() const;
    void SetPictureMetaWidth(float width);
    float GetPictureMetaHeight() const;
    void SetPictureMetaHeight(float height);
    Variant GetForeColor() const;
    void SetForeColor(const VARIANT& color);
    Variant GetBackColor() const;
    void SetBackColor(const VARIANT& color);
    // Not const, unlike the other getters, because the first read may store a font.
    Variant GetFont();
    void SetFont(const VARIANT& font);
    Variant GetPicture() const;
    void SetPicture(const VARIANT& picture);
    Variant GetAlignmentPicture() const;
    void SetAlignmentPicture(const VARIANT& alignment);
    Variant GetAlignmentText() const;
    void SetAlignmentText(const VARIANT& alignment);
    std::string GetName() const { return data_->GetName(); }
    void Reset() { data_->Reset(); }
    ComPtr<IDispatch> Clone() const;

    void ExchangeFont(PropertyExchange& exchange, const std::string& prefix, bool extendedFont);
    void ExchangePicture(PropertyExchange& exchange, const std::string& prefix);

    LayoutLink link_;
    // This is the one reference that IsInUse discounts. After an Item put two StyleSet objects can
    // hold the same attributes, and a change through one shows in the other.
    ComPtr<CQVStyleSetData> data_;
};

}  // namespace lattix
