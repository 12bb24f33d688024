// The ActiveCell object: the current cell's place on the screen, its style set, and the text in the editor.
#pragma once

#include <string>

#include "framework/automation.h"
#include "platform/edit_box.h"

namespace lattix {

class Control;
class CQVGridEngine;

// A host may keep it for longer than the control. Without an engine every get answers 0 or empty and no put has effect.
class CQVActiveCell final : public AutomationObject {
public:
    static const DispatchTable& Members();
    const DispatchTable& Table() const override { return Members(); }
    void RefusePut(const Member& property) const override;

    // The engine links itself when it is made, and passes null when it goes, which releases the style set.
    void SetOwner(CQVGridEngine* engine);

private:
    ComPtr<Control> HoldControl() const;
    TextRange Selection() const;
    void Select(int start, int end);

    RECT GetRect() const;
    std::string GetStyleSet() const;
    void SetStyleSet(const std::string& name);
    std::string GetText() const;
    void SetText(const std::string& text);
    Variant GetValue() const;
    void SetValue(const VARIANT& value);
    std::string GetSelText() const;
    void SetSelText(const std::string& text);
    int16_t GetSelLength() const;
    void SetSelLength(int16_t length);
    int16_t GetSelStart() const;
    void SetSelStart(int16_t start);

    CQVGridEngine* engine_ = nullptr;
};

}  // namespace lattix
