// What a property browser asks of the controls: categories, choices, and the texts that stand for fonts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/control.h"

namespace lattix {

struct ICategorizeProperties : IUnknown {
    static constexpr IID kIid{0x4D07FC10, 0xF931, 0x11CE, {0xB0, 0x01, 0x00, 0xAA, 0x00, 0x68, 0x84, 0xE5}};

    virtual HRESULT STDMETHODCALLTYPE MapPropertyToCategory(DISPID id, int* category) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCategoryName(int category, LCID locale, BSTR* name) = 0;
};

// The categories that a control has beside the standard ones.
enum class OwnCategories { None, Picture };

// A property's category goes by its name, whichever id the control gives it.
class XCategorizeProperties final : public InnerObject<ICategorizeProperties> {
public:
    explicit XCategorizeProperties(Control& control, OwnCategories own = OwnCategories::Picture)
        : InnerObject(*control.Dispatch()), control_(control), own_(own) {}

    HRESULT STDMETHODCALLTYPE MapPropertyToCategory(DISPID id, int* category) override;
    HRESULT STDMETHODCALLTYPE GetCategoryName(int category, LCID locale, BSTR* name) override;

private:
    const Control& control_;
    OwnCategories own_;
};

// The choices for FieldDelimiter and FieldSeparator; nothing for any other member, and for null.
std::optional<std::vector<PredefinedString>> FieldMarkChoices(const Member* property);
// The text of the choice with that cookie, which is empty when there is none. Nothing without choices.
std::optional<Variant> ChosenText(const std::optional<std::vector<PredefinedString>>& choices, DWORD cookie);

// "Arial, 8.25, Bold, Underline"; "(Font)" for null.
std::string QVFormatFontDescription(IFont* font);

}  // namespace lattix
