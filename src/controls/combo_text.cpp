// The combo's edit part, and the flow of text between it, the current entry and the stock Text property.
#include <algorithm>

#include "common/errors.h"
#include "controls/combo.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {

void CQVDBCombo::CreateEditPart() {
    edit_.SetOwner(*this);
    edit_.SetSelectAllOnFocus(true);
    edit_.SetForwardMouse(true);
    edit_.SetLateClickDefault(true);
    const DWORD lines = combo_.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN : ES_AUTOHSCROLL;
    if (!edit_.CreateWithMask(WS_VISIBLE | lines, EditPartRect(), *this, kEditPartId, combo_.mask)) return;

    edit_.SetFont(Font().Handle());
    edit_.Enable(GetEnabled());
    ApplyAllowInput();
    PutEditText(text_.current.text, {.keepsValue = true});
    if (HasFocus()) edit_.TakeFocus();
}

// The object stays, since it may be in the middle of delivering an event.
void CQVDBCombo::ReplaceEditPart() {
    if (!edit_.Exists()) return;
    {
        const ScopedValue replacing(input_.replacingEditPart, true);
        if (edit_.HasFocus()) TakeFocus();
        edit_.Destroy();
    }
    CreateEditPart();
    ShowFormattedText();
}

void CQVDBCombo::ApplyAllowInput() {
    edit_.SetReadOnly(!combo_.allowInput);
    edit_.SetAllowInput(combo_.allowInput);
}

void CQVDBCombo::ApplyMaskOptions() {
    edit_.SetPromptInclude(combo_.mask.promptInclude);
    edit_.SetClipMode(combo_.mask.clipMode);
    edit_.SetPromptChar(combo_.mask.promptChar);
}

// A text box of several lines does not report a text that is put in.
void CQVDBCombo::PutEditText(std::string text, TextCause cause) {
    if (!edit_.Exists()) {
        if (!cause.keepsValue) text_.current.dirty = true;
        return SetStockText(text);
    }
    {
        const ScopedValue scope(text_.cause, cause);
        edit_.SetText(text);
        if (edit_.IsMultiLine()) OnEditChange();
    }
    AnnounceValue();
}

// The value comes back with the text, so that the two agree and the right one of several rows with the same text
// stays chosen.
void CQVDBCombo::RestoreEntry(ComboEntry entry) {
    text_.current = entry;
    PutEditText(entry.text, {.keepsValue = !entry.dirty});
}

void CQVDBCombo::OnEditChange() {
    if (!edit_.Exists()) return;
    const TextCause cause = text_.cause;
    if (!cause.formatted) text_.current.text = edit_.Text();
    // The mask only changes how the text looks, or else reports the edit when it has finished.
    if (edit_.IsMaskAtWork()) return SetStockText(text_.current.text);

    // Whatever the host does to the text from here on has a cause of its own.
    const ScopedValue byUser(text_.cause, {});
    if (!cause.keepsValue) text_.current.dirty = true;
    SetStockText(text_.current.text);
    if (text_.announcingValue) return;

    if (cause.firesChange) {
        const ScopedValue firing(text_.firingChange, true);
        FireChange();
    }
    const ScopedValue announcing(text_.announcingValue, true);
    BoundPropertyChanged(kValueId);
}

void CQVDBCombo::AnnounceValue() {
    if (!text_.announcingValue) BoundPropertyChanged(kValueId);
}

void CQVDBCombo::SetStockText(std::string text) {
    const ScopedValue setting(text_.settingStockText, true);
    SetText(text);
}

void CQVDBCombo::OnTextChanged() {
    if (!BoundPropertyRequestEdit(kValueId) || text_.settingStockText) return;
    text_.current.text = GetText();
    if (AmbientUserMode()) {
        PutEditText(GetText(), {.firesChange = combo_.multiLine});
    } else {
        InvalidateControl();
    }
}

// Loading sets the stock text behind the combo's back.
void CQVDBCombo::AdoptStockText() {
    if (text_.current.text == GetText()) return;
    text_.current.text = GetText();
    text_.current.dirty = true;
}

bool CQVDBCombo::ShowsMaskedText() const {
    return !combo_.mask.text.empty() && edit_.Exists() && edit_.Text() == text_.current.text;
}

std::string CQVDBCombo::GetComboText() const {
    if (!ShowsMaskedText()) return GetText();
    return edit_.GetValueText(combo_.mask, edit_.HasFocus() ? MaskFormat::Editing : MaskFormat::Accepted);
}

void CQVDBCombo::ShowFormattedText() {
    if (!combo_.mask.text.empty()) {
        edit_.RefreshMask(0, false, false);
        RemoveFormattedText();
    }
    if (!edit_.Exists() || edit_.HasFocus()) return;
    if (const auto formatted = FormattedText()) PutEditText(*formatted, {.keepsValue = true, .formatted = true});
}

void CQVDBCombo::RemoveFormattedText() {
    if (edit_.Exists() && edit_.Text() != text_.current.text) PutEditText(text_.current.text, {.keepsValue = true});
}

std::optional<std::string> CQVDBCombo::FormattedText() {
    const ComPtr<IVBFormat> service = engine_.Settings().GetVBFormat();
    if (!service || combo_.textFormat.empty() || text_.current.text.empty()) return std::nullopt;

    const CQVGroups& groups = engine_.Groups();
    const CQVColumn* column = groups.GetColumnAt(groups.FindColumnByDataField(DisplayField()));
    const auto value = ChangeType(Variant(text_.current.text), column ? column->GetCellDataType() : VARTYPE{VT_BSTR});
    return value ? FormatByHost(*service, *value, combo_.textFormat, AmbientLocaleID()) : std::nullopt;
}

TextRange CQVDBCombo::GetSelection() const {
    RequireRunTime();
    return edit_.Selection();
}

void CQVDBCombo::SetSelStart(int16_t start) {
    if (start < 0) QVRaiseError(MessageId::InvalidPropertyValue);
    const TextRange old = edit_.Selection();
    if (start == old.start) return;
    edit_.Select(start, std::max<int>(old.end, start));
    edit_.ScrollToCaret();
}

void CQVDBCombo::SetSelLength(int16_t length) {
    if (length < 0) QVRaiseError(MessageId::InvalidPropertyValue);
    const int start = edit_.Selection().start;
    edit_.Select(start, start + length);
    edit_.ScrollToCaret();
}

// A formatted text may be longer than the entry's, so the selection may lie beyond the end.
std::string CQVDBCombo::GetSelText() const {
    const auto [start, end] = GetSelection();
    const std::string& text = text_.current.text;
    return text.substr(std::min<size_t>(start, text.size()), end - start);
}

void CQVDBCombo::SetSelText(const std::string& replacement) {
    if (!edit_.Exists()) return;
    const auto [start, end] = edit_.Selection();
    std::string& text = text_.current.text;
    text.replace(std::min<size_t>(start, text.size()), end - start, replacement);
    PutEditText(text);
}

}  // namespace lattix
