// One column of the layout: the record that the engine works on and, in the same object, the host's Column.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cell_area.h"
#include "data/cursor.h"
#include "framework/automation.h"
#include "model/heading.h"
#include "model/held_engine.h"
#include "model/row_list.h"

namespace lattix {

class ComboBox;
class ValueList;

// In place of a slot: for styles, the column's heading (and `kOutputRow` the row being exported or printed); for
// formatting, the working cell, which holds the column's text in that row.
inline constexpr int kHeadingRow = -1;
inline constexpr int kWorkingCell = -1;

// The texts that a Boolean column shows for its two values.
struct BooleanWords {
    std::string whenTrue;
    std::string whenFalse;
};

// A host may keep a column after it has left the layout or the control has gone. It then has no cells, reaches no
// engine and sends no message, but keeps its properties. Slots out of range are ignored throughout.
class CQVColumn final : public AutomationObject {
public:
    explicit CQVColumn(LayoutLink link);

    static const DispatchTable& Members();
    const DispatchTable& Table() const override { return Members(); }
    void RefusePut(const Member& property) const override;

    void DoPropExchange(std::string_view prefix, PropertyExchange& exchange);
    // The group calls this before it lets go of the column for good. Runs no host code.
    void LeaveLayout();

    // Cells: one for each slot of the row list, below the heading and on the column's level.
    void CreateCellAreas();
    // First has the engine show a hidden column, which can run host code.
    void DestroyCellAreas();
    int GetVisibleCellCount() const { return static_cast<int>(slots_.size()); }
    // Empties the value and the shown text of the slot's cell.
    void ClearSlotTexts(int slot);
    // For a slot that the column lacks, a blank cell that is never shown. Lasts until the cells are next created.
    CQVCellArea& GetSlotCell(int slot);
    // Moves the texts and cell style sets one slot down (+1) or up (-1).
    void ScrollCellContents(int direction);

    // Geometry, in pixels of the grid window. The heading's edges are the column's.
    CQVTextArea& GetHeadingArea() { return heading_.area; }
    const RECT& GetHeadingRect() const { return heading_.area.GetRect(); }
    // Moves nothing else: the cells follow at the next `CreateCellAreas`.
    void SetHeadingRect(const RECT& rect) { heading_.area.SetRect(rect); }
    void OffsetHorizontally(int dx) { OffsetBy(dx, 0); }
    void OffsetBy(int dx, int dy);
    // Moves the right edge, and takes the HIMETRIC width from the result.
    void ResizeBy(int dx);
    void MoveToLevel(int level);
    int GetWidthHimetric() const { return width_; }
    void SetWidthHimetric(int width) { width_ = width; }
    int GetLevel() const { return level_; }
    void SetLevelValue(int level) { level_ = level; }
    bool GetVisible() const { return visible_; }
    void SetVisibleFlag(bool visible) { visible_ = visible; }
    bool GetAllowSizing() const { return allowSizing_; }

    // Hit tests.
    bool HitTestSwapButton(POINT point) const { return heading_.HitTestSwapButton(point); }
    SlotHit HitTestCell(POINT point) const;
    // The few pixels at the left of a cell that has a text to drag.
    SlotHit HitTestCellEdge(POINT point) const;
    SlotHit HitTestCellButton(POINT point) const;

    // Painting. The group's style sets serve the screen and output, and stay in use while the column has them: the
    // group hands them over when the column joins it and whenever they change.
    void DrawCells(Canvas& canvas, const RECT& clip);
    void SetGroupHeadStyleSetData(CQVStyleSetData* styleSet) { groupHeadStyleSet_ = styleSet; }
    void SetGroupStyleSetData(CQVStyleSetData* styleSet) { groupStyleSet_ = styleSet; }
    void InvalidateHeading() const;
    void InvalidateCell(int slot) const;
    void InvalidateColumn() const;

    // Selection and the swap button.
    bool IsSelected() const { return heading_.area.IsInverted(); }
    void SetSelectedDisplay(bool selected);
    bool GetSavedSelected() const { return savedSelected_; }
    void SetSavedSelected(bool selected) { savedSelected_ = selected; }
    bool IsSwapButtonVisible() const { return heading_.swapButtonShown; }
    void ShowSwapButton(bool show) { heading_.swapButtonShown = show; }
    void SetSwapButtonPressed(bool pressed) { heading_.swapButtonPressed = pressed; }

    // Appearance.
    const std::string& GetCaption() const { return heading_.area.GetText(); }
    void SetCaption(std::string caption);
    const std::string& GetNameString() const { return name_; }
    void SetNameString(std::string name) { name_ = std::move(name); }
    Variant GetTagVariant() const { return tag_; }
    CaptionAlignment GetAlignment() const { return alignment_; }
    // The alignment of the column's style set wins. Tells the engine.
    void SetAlignment(CaptionAlignment alignment);
    OLE_COLOR GetForeColor() const { return foreColor_.value; }
    bool GetHasForeColor() const { return foreColor_.inUse; }
    OLE_COLOR GetBackColor() const { return backColor_.value; }
    bool GetHasBackColor() const { return backColor_.inUse; }

    // Style sets.
    void SetHeadStyleSet(std::string_view name);
    void SetStyleSet(std::string_view name);
    CQVStyleSetData* GetStyleSetData() const { return styleSet_.Data(); }
    void SetRowCellStyleSet(int slot, std::string_view name);
    void ClearRowCellStyleSet(int slot) { SetRowCellStyleSet(slot, {}); }
    CQVStyleSetData* GetCellStyleSetData(int slot) const;

    // The row being exported or printed. `row` is a slot, `kHeadingRow` or `kOutputRow`.
    const std::string& GetOutputText() const { return outputText_; }
    void SetOutputText(std::string text) { outputText_ = std::move(text); }
    void SetOutputRowStyleSet(std::string_view name);
    QV_CELL_STYLE GetCellStyle(int row) const;

    // The style of the cells, and their buttons.
    CellStyle GetStyle() const { return style_; }
    // Ignores a value that is no style.
    void SetStyleBits(CellStyle style);
    bool IsCheckBoxStyle() const { return style_ == CellStyle::CheckBox; }
    bool IsComboBoxStyle() const { return style_ == CellStyle::ComboBox; }
    bool IsButtonStyle() const { return style_ == CellStyle::Button; }
    bool HasCellButton() const { return style_ != CellStyle::Edit && !IsCheckBoxStyle(); }
    bool IsCurrentCellButtonShown() const { return current_.buttonShown; }
    void SetCurrentCellButtonShown(bool shown) { current_.buttonShown = shown; }
    bool IsButtonPressed() const { return current_.buttonPressed; }
    void SetButtonPressed(bool pressed) { current_.buttonPressed = pressed; }

    // The bound field. None of these setters notifies or formats.
    const DBCOLUMNID& GetColumnID() const { return field_.id; }
    void SetColumnID(const DBCOLUMNID& id) { field_.id = id; }
    const std::string& GetDataFieldString() const { return field_.name; }
    void SetDataFieldString(std::string name) { field_.name = std::move(name); }
    // The column was built from a field without a name.
    bool HasEmptyNameMark() const { return field_.nameless; }
    void SetEmptyNameMark(bool nameless) { field_.nameless = nameless; }
    bool IsFieldNullable() const { return field_.nullable; }
    void SetFieldNullable(bool nullable) { field_.nullable = nullable; }
    int GetTextBindLength() const { return field_.textBindLength; }
    void SetTextBindLength(int length) { field_.textBindLength = length; }
    // What the cells are edited as: the drop-down's type and length while its display field is mapped.
    VARTYPE GetCellDataType() const { return static_cast<VARTYPE>(CellType().dataType); }
    void SetCellDataType(int type) { CellType().dataType = type; }
    int GetCellFieldLen() const { return CellType().fieldLen; }
    void SetCellFieldLen(int length) { CellType().fieldLen = length; }

    // Editing settings.
    bool GetLocked() const { return locked_; }
    // Tells the engine.
    void SetLocked(bool locked);
    bool GetVertScrollBar() const { return vertScrollBar_; }
    ColumnNullable GetNullable() const { return nullable_; }
    const std::string& GetMask() const { return mask_.text; }
    char GetPromptChar() const { return mask_.promptChar; }
    bool GetPromptInclude() const { return mask_.promptInclude; }
    ClipMode GetClipMode() const { return mask_.clipMode; }

    // The cell in the current row.
    void SetContainsActiveCell(bool active) { current_.active = active; }
    const std::string& GetRowValueText() const { return current_.text; }
    void SetRowValueText(std::string text) { current_.text = std::move(text); }
    const std::string& GetOldValueText() const { return current_.oldText; }
    void SetOldValueText(std::string text) { current_.oldText = std::move(text); }
    bool IsCellChanged() const { return current_.changed; }
    // Clearing it also clears the updated mark.
    void SetCellChanged(bool changed);
    // AfterColUpdate has been fired for the present edit.
    bool IsCellUpdated() const { return current_.updated; }
    void SetCellUpdated(bool updated) { current_.updated = updated; }
    // These two address the row that is being loaded or output, or else the current one; they can run host code.
    std::string GetText();
    void SetText(const std::string& text);

    // Formatting and conversion.
    const std::string& GetNumberFormatString() const { return numberFormat_; }
    void SetNumberFormatString(std::string format);
    // Nothing unless there is a text on either side of the first "/".
    static std::optional<BooleanWords> SplitBooleanFormat(std::string_view format);
    // Makes what the cell shows from its value. `kWorkingCell` and `kOutputRow` both format the output text.
    void FormatCellText(int slot);
    // The current row's text as it is written back: Boolean words are "-1" and "0" again.
    std::string GetRowValueData() const { return WithoutBooleanWords(current_.text); }
    // Whether the current row's value converts to the cells' type. A given text is the value to be stored, and gets its
    // normal form; without one a linked drop-down is asked for it, which can run host code.
    HRESULT ValidateRowValue(std::string* text = nullptr);
    // The same for a text that is not the row's, such as a correction: it gets its normal form when it converts.
    HRESULT ValidateValueText(std::string& text) const;
    // Empty when the text does not convert.
    Variant MakeValueVariant(const std::string& text) const;

    // Raises an error unless the style is ComboBox. The last entry that equals `currentText` is selected.
    void FillComboList(const ComboBox& comboBox, std::string_view currentText);

    // The linked drop-down. All that asks it can run host code.
    HWND GetDropDownHwnd() const { return dropDown_.Handle(); }
    bool IsDisplayFieldMapped() const { return listFieldType_.has_value(); }
    void SetDisplayFieldMapped(bool mapped);
    // The text itself unless the display field is mapped; nothing when no row of the drop-down has it.
    std::optional<std::string> ValueToDisplayText(const std::string& value) const;
    std::optional<std::string> DisplayTextToValue(const std::string& text) const;

private:
    class CellPainter;

    // A Boolean word of the user's is written as it stands.
    bool IsWrittenAsItStands(std::string_view text) const;
    // Converts a text to the cells' type and back.
    HRESULT Normalise(std::string& text) const;

    static constexpr int kDefaultFieldLen = 4096;
    static constexpr char kDefaultPromptChar = '_';

    struct Slot {
        CQVCellArea cell;
        ComPtr<CQVStyleSetData> styleSet;
    };

    struct FieldType {
        int dataType = VT_BSTR;
        int fieldLen = kDefaultFieldLen;
    };

    struct BoundField {
        DBCOLUMNID id;
        std::string name;
        int textBindLength = 0;
        bool nullable = false;
        bool nameless = false;
    };

    struct InputMask {
        std::string text;
        char promptChar = kDefaultPromptChar;
        bool promptInclude = false;
        ClipMode clipMode = ClipMode::IncludeMaskLiterals;
    };

    struct CurrentCell {
        std::string text;
        std::string oldText;  // before the edit
        bool changed = false;
        bool updated = false;
        bool active = false;
        bool buttonShown = false;
        bool buttonPressed = false;
    };

    ~CQVColumn() override;

    CQVGridSettings& Settings() const { return link_.Settings(); }
    CQVRowList& Rows() const { return link_.Rows(); }
    bool IsInLayout() const { return !removed_ && !link_.IsGone(); }
    bool HasSlot(int slot) const { return slot >= 0 && slot < GetVisibleCellCount(); }
    // Once the column is out of the layout there is no engine, and nothing is sent.
    HeldEngine Engine() const { return removed_ ? HeldEngine() : HeldEngine(link_); }
    void SendToControl(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Record.
    void PlaceCells();
    void AlignHeading();
    bool IsButtonShownIn(int slot) const;
    void Invalidate(const RECT& rect) const;
    void InvalidateCells() const;
    const FieldType& CellType() const { return listFieldType_ ? *listFieldType_ : ownType_; }
    FieldType& CellType() { return listFieldType_ ? *listFieldType_ : ownType_; }

    // Output.
    ComPtr<IFont> ResolveCellFont(int row) const;
    OLE_COLOR ResolveCellForeColor(int row) const;
    OLE_COLOR ResolveCellBackColor(int row) const;
    CaptionAlignment ResolveCellAlignment(int row) const;
    const CQVStyleSetData* ActiveStyleSetOf(int row) const;
    const CQVStyleSetData* CellStyleSetOf(int row) const;
    const CQVStyleSetData* GetOutputRowStyleSetData() const;

    // Exchange.
    void ExchangeHeading(const std::string& prefix, PropertyExchange& exchange);
    void ExchangeField(const std::string& prefix, PropertyExchange& exchange);
    void ExchangeCellStyle(const std::string& prefix, PropertyExchange& exchange);
    void ExchangeColors(const std::string& prefix, PropertyExchange& exchange);
    void ExchangeStyleSets(const std::string& prefix, PropertyExchange& exchange);
    void ExchangeMask(const std::string& prefix, PropertyExchange& exchange);

    // Formatting.
    bool ShowsBooleanWords() const { return GetCellDataType() == VT_BOOL && booleanWords_; }
    std::string WithoutBooleanWords(const std::string& text) const;
    std::string FormatDisplayText(const std::string& text) const;
    std::string ApplyCase(std::string text) const;
    void RestoreBooleanCellTexts();
    void ReformatCells();

    // Automation: appearance.
    void SetCaptionAlignment(ColumnCaptionAlignment alignment);
    void SetForeColor(OLE_COLOR color) { SetCellColor(foreColor_, color); }
    void SetBackColor(OLE_COLOR color) { SetCellColor(backColor_, color); }
    void SetHeadForeColor(OLE_COLOR color) { SetHeadColor(heading_.foreColor, color); }
    void SetHeadBackColor(OLE_COLOR color) { SetHeadColor(heading_.backColor, color); }
    void SetCellColor(OwnColor& own, OLE_COLOR color);
    void SetHeadColor(OwnColor& own, OLE_COLOR color);
    void UseCellColor(OwnColor& own, bool use);
    void UseHeadColor(OwnColor& own, bool use);
    void SetButtonsAlways(bool always);
    void SetStyle(CellStyle style);

    // Automation: layout.
    void SetName(std::string name);
    float GetLeft() const;
    float GetTop() const;
    float GetWidth() const;
    void SetWidth(float width);
    void SetVisible(bool visible);
    void SetLevel(int16_t level);
    void SetSelected(bool selected);
    int16_t GetPosition();
    void SetPosition(int16_t position);
    int16_t GetGroup();
    void SetGroup(int16_t group);

    // Automation: data and editing.
    void SetDataField(std::string name);
    void SetDataType(int16_t type);
    void SetNumberFormat(std::string format);
    void SetCase(TextCase textCase);
    void SetNullable(ColumnNullable nullable);
    void SetDropDownHwnd(int handle);
    const InputMask& GridMask() const;
    void RequireGridForPut() const;
    void SetMask(std::string mask);
    void SetPromptInclude(bool include);
    void SetClipMode(ClipMode mode);
    void SetPromptChar(std::string_view text);
    void AnnounceMask();

    // Automation: cells.
    std::string AddressedText();
    Variant GetValue();
    void SetValue(const VARIANT& value);
    bool IsLoadingRow(const VARIANT& bookmark) const;
    std::string CellText(const VARIANT& bookmark);
    Variant CellValue(const VARIANT& bookmark);
    bool GetColChanged() const;
    bool IsCellValid() { return SUCCEEDED(ValidateRowValue()); }
    void CellStyleSet(std::string_view name, const VARIANT& rowNumber);

    // Automation: the value list.
    void RequireComboBoxStyle() const;
    ValueList& UseValueList();
    void AddItem(std::string_view item, const VARIANT& index);
    void RemoveItem(int16_t index);
    void RemoveAll();
    std::string GetList(int16_t index);
    void SetList(int16_t index, std::string_view text);
    int GetItemData(int16_t index);
    void SetItemData(int16_t index, int data);
    int16_t GetListCount();
    int16_t GetListIndex();
    void SetListIndex(int16_t index);

    LayoutLink link_;
    bool removed_ = false;
    std::string name_;
    Variant tag_;

    int width_;  // HIMETRIC; kept while the column is hidden
    int level_ = 0;
    bool visible_ = true;
    bool allowSizing_ = true;
    bool savedSelected_ = false;

    Heading heading_;
    ColumnCaptionAlignment captionAlignment_ = ColumnCaptionAlignment::UseColumnAlignment;
    std::vector<Slot> slots_;
    CQVCellArea spareCell_;

    CaptionAlignment alignment_ = CaptionAlignment::Left;
    CellStyle style_ = CellStyle::Edit;
    bool buttonsAlways_ = false;
    OwnColor foreColor_;
    OwnColor backColor_;
    StyleSetRef styleSet_;
    ComPtr<CQVStyleSetData> groupHeadStyleSet_;
    ComPtr<CQVStyleSetData> groupStyleSet_;

    bool bound_ = false;
    BoundField field_;
    FieldType ownType_;
    std::string numberFormat_;
    std::optional<BooleanWords> booleanWords_;  // of `numberFormat_`, whatever the type
    TextCase case_ = TextCase::Unchanged;

    bool locked_ = false;
    bool vertScrollBar_ = false;
    ColumnNullable nullable_ = ColumnNullable::Null;
    InputMask mask_;
    CurrentCell current_;

    std::string outputText_;
    std::string outputStyleSet_;

    std::unique_ptr<ValueList> valueList_;  // made at its first use
    WindowRef dropDown_;
    std::optional<FieldType> listFieldType_;  // the drop-down's, while its display field is mapped
};

}  // namespace lattix
