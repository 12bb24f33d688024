/*
 * Gives the host the current cell's place, style set, text and selection through an object that
 * may outlive the grid. The object keeps no cell state of its own, only a pointer to the engine,
 * which SetOwner sets and clears. Reads ask the engine or its editor at the moment of the call.
 * Puts of text, selected text or style set first hold the control, then go to the engine methods
 * at the end, which change the editor or the settings and repaint the cell.
 */
#include "engine/active_cell.h"

#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "model/groups.h"

namespace lattix {

// The table is built on the first call and shared by all the objects. Top and Left name int as
// their return type because the edges of a RECT are LONG.
const DispatchTable& CQVActiveCell::Members() {
    using Self = CQVActiveCell;
    // clang-format off
    static const DispatchTable table(kIidActiveCell, {
        ReadOnly(1, "Top", [](Self& cell) -> int { return cell.GetRect().top; }, "Top edge on the screen, in pixels."),
        ReadOnly(2, "Left", [](Self& cell) -> int { return cell.GetRect().left; },
                 "Left edge on the screen, in pixels."),
        ReadOnly(3, "Height", [](Self& cell) { return Height(cell.GetRect()); }, "Height in pixels."),
        ReadOnly(4, "Width", [](Self& cell) { return Width(cell.GetRect()); }, "Width in pixels."),
        Property(5, "StyleSet", &Self::GetStyleSet, &Self::SetStyleSet, "Style set of whichever cell is current."),
        Property(6, "Text", &Self::GetText, &Self::SetText, "Text in the editor; setting it edits the cell."),
        Property(7, "Value", &Self::GetValue, &Self::SetValue, "The text as a value of the column's data type."),
        Property(8, "SelText", &Self::GetSelText, &Self::SetSelText, "Selected part of the text."),
        Property(9, "SelLength", &Self::GetSelLength, &Self::SetSelLength, "Number of selected characters."),
        Property(10, "SelStart", &Self::GetSelStart, &Self::SetSelStart, "Start of the selection."),
    });
    // clang-format on
    return table;
}

void CQVActiveCell::RefusePut(const Member& /*property*/) const {
    SetNotSupported();
}

void CQVActiveCell::SetOwner(CQVGridEngine* engine) {
    // The style set must be released while the old engine is still at hand. On the first link
    // there is none, and nothing is released.
    if (engine_) engine_->Settings().ReleaseActiveCellStyleSet();
    engine_ = engine;
}

// A host that holds only this object may release the control from an event.
ComPtr<Control> CQVActiveCell::HoldControl() const {
    return engine_ ? &engine_->GetControl() : nullptr;
}

RECT CQVActiveCell::GetRect() const {
    return engine_ ? engine_->GetActiveCellRect() : RECT{};
}

std::string CQVActiveCell::GetStyleSet() const {
    return engine_ ? engine_->Settings().GetActiveCellStyleSet() : std::string();
}

void CQVActiveCell::SetStyleSet(const std::string& name) {
    // The reference lives until the if statement ends, which covers any event fired by the call. A
    // null one also means that there is no engine, so this is the only check needed.
    if (const auto control = HoldControl()) engine_->SetActiveCellStyleSet(name);
}

std::string CQVActiveCell::GetText() const {
    return engine_ ? engine_->GetActiveCellText() : std::string();
}

void CQVActiveCell::SetText(const std::string& text) {
    if (const auto control = HoldControl()) engine_->SetActiveCellText(text);
}

Variant CQVActiveCell::GetValue() const {
    const CQVColumn* column = engine_ ? engine_->CurrentColumn() : nullptr;
    // Without a current column there is no data type to convert to, and the answer is an empty
    // Variant.
    return column ? column->MakeValueVariant(GetText()) : Variant();
}

void CQVActiveCell::SetValue(const VARIANT& value) {
    // A value that has no text form leaves the cell as it is.
    if (const std::optional<std::string> text = ToText(value)) SetText(*text);
}

TextRange CQVActiveCell::Selection() const {
    return engine_ ? engine_->Editor().Selection() : TextRange();
}

void CQVActiveCell::Select(int start, int end) {
    if (!engine_) return;
    engine_->Editor().Select(start, end);
    engine_->Editor().ScrollToCaret();
}

std::string CQVActiveCell::GetSelText() const {
    const std::string text = engine_ ? engine_->Editor().Text() : std::string();
    // The start is limited because substr throws when it lies past the end; a count that is too
    // long is merely cut. With "abcdef" and a selection from 2 to 5 the answer is "cde".
    return text.substr(std::min<size_t>(Selection().start, text.size()), Selection().end - Selection().start);
}

void CQVActiveCell::SetSelText(const std::string& text) {
    if (const auto control = HoldControl()) engine_->SetActiveCellSelText(text);
}

int16_t CQVActiveCell::GetSelLength() const {
    return static_cast<int16_t>(Selection().end - Selection().start);
}

void CQVActiveCell::SetSelLength(int16_t length) {
    // The start stays and the end moves: length 3 at start 4 selects 4 to 7. A negative length is
    // ignored.
    if (length >= 0) Select(Selection().start, Selection().start + length);
}

int16_t CQVActiveCell::GetSelStart() const {
    return static_cast<int16_t>(Selection().start);
}

void CQVActiveCell::SetSelStart(int16_t start) {
    // The end stays unless the new start passes it. From a selection of 2 to 6, start 4 gives 4 to
    // 6, and start 8 gives an empty selection at 8.
    if (start >= 0 && start != Selection().start) Select(start, std::max<int>(start, Selection().end));
}

ComPtr<IDispatch> CQVGridEngine::GetActiveCellDispatch() const {
    return activeCell_;
}

RECT CQVGridEngine::GetActiveCellRect() const {
    CQVColumn* column = CurrentColumn();
    const int slot = rows_.GetCurrentSlot();
    // Without a current column, or with the current row in no slot, the rectangle is empty.
    return column && slot >= 0 ? GridWindow().ToScreen(column->GetSlotCell(slot).GetRect()) : RECT{};
}

void CQVGridEngine::SetActiveCellStyleSet(std::string_view name) {
    settings_.SetActiveCellStyleSet(name);
    RepaintCurrentCell();
}

// A check box that the user holds pressed counts as toggled already.
std::string CQVGridEngine::GetActiveCellText() {
    if (!Editor().Exists()) return {};
    const CQVColumn* column = CurrentColumn();
    if (!column || !column->IsCheckBoxStyle()) return MaskedEditorText();
    const std::string text = Editor().Text();
    // During the press the text holds the old state followed by the new one, so "0-1" is reported
    // as -1 and "-10" as 0.
    return text == "0-1" ? "-1" : text == "-10" ? "0" : text;
}

void CQVGridEngine::SetActiveCellText(const std::string& text) {
    // Setting the text does not open an editor; without one the put is dropped.
    if (!Editor().Exists()) return;
    EditText(text);
    RepaintCurrentCell();
}

void CQVGridEngine::SetActiveCellSelText(const std::string& text) {
    // An empty selection is left alone, so setting SelText does not insert at the caret.
    if (const TextRange selection = Editor().Selection(); selection.start == selection.end) return;
    ChangeEditorText([&] { Editor().ReplaceSelection(text); });
    RepaintCurrentCell();
}

void CQVGridEngine::RepaintCurrentCell() {
    const CQVColumn* column = CurrentColumn();
    if (!column || rows_.GetCurrentSlot() < 0) return;
    column->InvalidateCell(rows_.GetCurrentSlot());
    UpdateGridWindow();
}

}  // namespace lattix
