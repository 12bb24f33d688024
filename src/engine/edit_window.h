// The text box in which the user edits: the grid's in-cell editor, and the edit part of the combo.
#pragma once

#include <optional>
#include <string>

#include "common/masked_edit.h"
#include "framework/control.h"
#include "platform/edit_box.h"
#include "resources/enumerations.h"

namespace lattix {

class CQVColumn;
class CQVMaskedEditSink;

// Without a text there is no mask, and the rest means nothing.
struct EditMask {
    static EditMask Of(const CQVColumn& column);

    std::string text{};
    char promptChar = '_';
    bool promptInclude = false;
    ClipMode clipMode = ClipMode::IncludeMaskLiterals;
};

// Hands keys and the mouse to its owner, which fires the events and decides what a key means, and applies an input mask
// through the masked-edit component. The object lives as long as its owner; its window may come and go. `Text` and
// `SetText` pass the text unchanged.
class CQVEditWnd final : public EditBox {
public:
    CQVEditWnd();
    ~CQVEditWnd() override;

    void SetOwner(Control& owner);
    // The left button's messages go to the owner's window in place of events.
    void SetForwardMouse(bool forward) { forwardMouse_ = forward; }
    // Lasts until the next release of the left button.
    void SetFireMouseEvents(bool fire) { fireMouseEvents_ = fire; }
    void SetAllowInput(bool allow) { allowInput_ = allow; }
    // A left press places the caret after the owner has heard of it, not before.
    void SetLateClickDefault(bool late) { lateClickDefault_ = late; }
    void SetSelectAllOnFocus(bool select) { selectAllOnFocus_ = select; }

    // A masked window has a single line. A missing component is reported once in a process, which runs host code.
    bool CreateWithMask(DWORD style, const RECT& rect, WindowRef parent, int id, const EditMask& mask);
    // The component keeps the mask that it has.
    bool CreatePlain(DWORD style, const RECT& rect, WindowRef parent, int id);

    void SetMask(const std::string& mask);
    void SetPromptChar(char character);
    void SetPromptInclude(bool include);
    void SetClipMode(ClipMode mode);
    bool IsMaskActive(bool onlyWhenFocused = false) const;
    // An EN_CHANGE meanwhile is no edit: the component announces those with `QVM_MaskedTextChange`.
    bool IsMaskAtWork() const { return maskAtWork_; }
    void RefreshMask(WPARAM wParam, bool flag, bool onlyWhenFocused);

    // The value that the window's text stands for under this mask.
    std::string GetValueText(const EditMask& mask = {}, MaskFormat format = MaskFormat::Editing) const;
    // Shows a value under this mask: with its prompt characters, unless the mask's own `promptInclude` is to be used.
    void SetValueText(const std::string& text, const EditMask& mask = {}, bool usePromptInclude = false) const;

    void TypeChar(int character);
    // F2 toggles the selection, and under a mask Shift+Insert and Ctrl+Insert paste and copy as Ctrl+V and Ctrl+C do.
    // Any other key gets the text box's own processing of the message being handled.
    void ToggleSelectAll(int key);
    // At the first call after the window was created, puts the caret home and selects all.
    void SelectAllOnce();
    // Takes the keys that edit before the container sees them.
    bool PreTranslateMessage(const MSG& message) const;

private:
    friend class CQVMaskedEditSink;

    // Pairs the left presses into double clicks: by our own reckoning, for a first press that went to the grid window,
    // which the system cannot pair with one here, and by the system's. As the system does, a press that completes a
    // double click begins none.
    struct Clicks {
        void NotePress(POINT point);
        // False when the press before had completed a double click by our own reckoning: the system has paired that
        // press with this one, which is then a plain press.
        bool NoteDoubleClickMessage();

        DWORD lastTime = 0;
        RECT zone{};
        bool pairable = true;  // the last press may begin a double click
        bool isDouble = false;
        bool doubleClickMessageSeen = false;
    };

    LRESULT HandleMessage(const Message& message) override;
    LRESULT WindowProc(const Message& message);

    void ReportMissingComponent();
    bool MaskWants(UINT message) const;
    std::optional<LRESULT> HandToMask(const Message& message) const;
    std::optional<LRESULT> OfferToMask(Message message);
    LRESULT AnswerMask(const Message& message);
    void FireValidationError(BSTR* invalidText, int16_t startPosition);

    LRESULT HandleChar(const Message& message);
    void OnSetFocus();
    void OnKillFocus(const Message& message);
    void SelectAllAndShowCaret() const;

    POINT ParentPoint(const Message& message) const;
    LRESULT HandleMouse(const Message& message);
    void OnMiddleButton(const Message& message);
    void OnLButtonDown(const Message& message);
    LRESULT OnLButtonDblClk(const Message& message);
    void OnLButtonUp(const Message& message);
    void FireReleaseEvents(POINT point);

    Control* owner_ = nullptr;
    bool allowInput_ = true;
    bool forwardMouse_ = false;
    bool fireMouseEvents_ = true;
    bool selectAllOnFocus_ = false;
    bool lateClickDefault_ = false;
    bool firstSelectionPending_ = true;
    bool focusWentToHostForm_ = false;
    Clicks clicks_;

    // Both are null when the component is not installed.
    ComPtr<IQVMaskedEdit> component_;
    ComPtr<CQVMaskedEditSink> sink_;
    bool maskAtWork_ = false;
    int killFocusCount_ = 0;  // since the focus last came
};

}  // namespace lattix
