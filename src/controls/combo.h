// The data combo control: an edit box whose drop-down list is a grid. Its operations lie in the files named here.
#pragma once

#include <optional>
#include <string>

#include "controls/combo_state.h"
#include "controls/list_control.h"

namespace lattix {

inline constexpr int kEditPartId = 110;

// At design time there is neither an edit part nor a list window, and the control draws its text itself.
class CQVDBCombo final : public CQVListControl {
    // combo.cpp: the control's life, its window and its focus.
public:
    CQVDBCombo();

    const ControlClass& Class() const override;
    void InvalidateDisplay(const RECT* rect = nullptr) override;

private:
    static constexpr DISPID kValueId = 46;
    static constexpr DISPID kMousePointerId = 49;

    LRESULT WindowProc(const Message& message) override;
    ComPtr<CQVDBBase> CreateBlank() const override;
    LRESULT OnCreate(const Message& message);
    LRESULT OnSetFocus(const Message& message);
    LRESULT OnKillFocus(const Message& message);
    void OnResetState() override;
    void OnFontChanged() override;
    void OnEnabledChanged() override;

    void DoPropExchange(PropertyExchange& exchange) override;
    void ExchangeMask(PropertyExchange& exchange);

    // combo_text.cpp: the edit part and its text. Whatever changes the text can run host code.
private:
    void CreateEditPart();
    void ReplaceEditPart();
    void ApplyAllowInput();
    void ApplyMaskOptions();

    // Each takes a copy, since the host may change the original meanwhile.
    void PutEditText(std::string text, TextCause cause = {});
    void RestoreEntry(ComboEntry entry);
    void SetStockText(std::string text);

    void OnEditChange();
    void AnnounceValue();
    void OnTextChanged() override;
    void AdoptStockText();
    // False also while a formatted text stands in for it.
    bool ShowsMaskedText() const;
    std::string GetComboText() const;

    // Without the focus the edit part shows the text as TextFormat gives it.
    void ShowFormattedText();
    void RemoveFormattedText();
    std::optional<std::string> FormattedText();

    TextRange GetSelection() const;
    void SetSelStart(int16_t start);
    void SetSelLength(int16_t length);
    std::string GetSelText() const;
    void SetSelText(const std::string& replacement);

    // combo_value.cpp: Value, and the checks on the text.
private:
    // What is wrong with the text, apart from its not being in the list.
    std::optional<MessageId> CheckText() const;
    bool IsTextValid(Variant* errorCode) const;
    bool IsTextInList() { return ValidateListText(std::string(text_.current.text)) != 0; }
    bool IsItemInList();
    void ValidateForValue();
    void FireTextError(MessageId error);

    Variant GetValue();
    void SetValue(const VARIANT& value);
    std::string ValueText();
    std::optional<std::string> DisplayTextOf(std::string value);
    void OnDataSourceBound() override;
    void SetDataFieldToDisplay(const std::string& field) override;
    void AfterRowRemoved(const CQVRowStoreCursor& store, const RemovedOwnRow& row) override;
    void AfterAllRowsRemoved() override;
    // The entry that a row of the store stands for; nothing where the list shows no field of the store.
    std::optional<ComboEntry> EntryOfStoredRow(std::string_view packed, int columnCount) const;

    // combo_list.cpp: opening and closing the list, and taking a row from it.
public:
    LRESULT ListWindowProc(const Message& message) override;

private:
    LRESULT OnShowDropDown(bool show, QV_DROPDOWN_REQUEST* request);
    bool OpenList(QV_DROPDOWN_REQUEST& request);
    bool PositionList(QV_DROPDOWN_REQUEST& request);
    void DropList();
    void CloseList();
    // Closes the list and brings back the text that it was opened with.
    void AbandonList();
    void TakeListDown();
    void ToggleDropDown();
    void SetDroppedDown(bool dropped) override;
    void OnSetEditText(const ListChoice& choice, bool byMouse);
    void WakeUnboundCursor();

    // combo_input.cpp: keys and the mouse.
private:
    bool PreTranslateMessage(MSG& message) override;
    void OnKeyDownEvent(int key, int shift) override;
    void OnKeyPressEvent(int character) override;
    void OnEnterCharacter();
    void OnEscapeCharacter();
    void FollowTyping(const std::string& text, SearchStart start = SearchStart::Beginning);
    LRESULT OnKeyUp(const Message& message);

    void OnButtonDown(POINT point);
    void OnButtonUp(POINT point);
    LRESULT OnOtherMouseMessage(const Message& message);
    LRESULT OnSetCursor(const Message& message);
    void ScrollByWheel(int rows, bool byPage) override;

    // combo_drawing.cpp
public:
    void OnDraw(Canvas& canvas, const RECT& bounds, const RECT& invalid) override;
    void OnDrawMetafile(Canvas& canvas, const RECT& bounds) override;

private:
    void RecalcRects(const RECT& bounds);
    const ComboFace& WindowFace();
    bool IsSmallSansSerif() const;
    RECT EditPartRect();
    void DrawEditArea(Canvas& canvas);
    void DrawEditText(Canvas& canvas, int nudge) const;
    void DrawBevel(Canvas& canvas) const;
    void DrawDropButton(Canvas& canvas) const;
    void SetButtonPressed(bool pressed);
    HBRUSH CtlColor(Canvas& canvas) const;

    // combo_members.cpp: the dispatch interface and the events.
public:
    static const DispatchTable& Members();
    static const EventTable& EventMembers();

    const DispatchTable& Table() const override { return Members(); }
    const EventTable& GetEventMap() const override { return EventMembers(); }

    // combo_properties.cpp: the members that have rules of their own.
private:
    void OnFaceChanged();
    void SetBevelWidth(int16_t width);
    void SetBevelType(BevelType type);
    void SetPictureDropDown(const ComPtr<IPictureDisp>& picture);
    void SetMousePointer(MousePointer pointer);
    void SetMouseIcon(const ComPtr<IPictureDisp>& icon);
    void SetAllowInput(bool allow);
    void SetMultiLine(bool multiLine);
    void SetTextFormat(const std::string& format);
    void SetMask(const std::string& mask);
    void SetPromptInclude(bool include);
    void SetClipMode(ClipMode mode);
    void SetPromptChar(const std::string& text);
    int GetHwndEdit() const;
    void SetDataFieldList(const std::string& field) override;
    void SetCols(int16_t count) override;
    void SetBookmark(const VARIANT& bookmark) override;
    void Refresh() override;
    void LoadLayout(const std::string& path) override;

private:
    ComboProperties combo_;
    ComboText text_;
    ComboFace face_;
    ComboInput input_;
    CQVEditWnd edit_;
};

}  // namespace lattix
