// The puts of the column's appearance, place and editing settings, and what each of them sets off.
#include <utility>

#include "common/errors.h"
#include "common/messages.h"
#include "common/units.h"
#include "model/column.h"

namespace lattix {
namespace {

constexpr int16_t kNowhere = -1;

EditorStyle EditorStyleOf(CaptionAlignment alignment) {
    switch (alignment) {
        case CaptionAlignment::Right: return EditorStyle::Right;
        case CaptionAlignment::Center: return EditorStyle::Center;
        default: return EditorStyle::Left;
    }
}

}  // namespace

void CQVColumn::SetCaption(std::string caption) {
    heading_.area.SetText(std::move(caption));
    InvalidateHeading();
}

void CQVColumn::SetAlignment(CaptionAlignment alignment) {
    if (!IsValid(alignment)) QVRaiseError(MessageId::InvalidPropertyValue);
    const ComPtr<CQVColumn> self = this;
    alignment_ = FirstAlignment({styleSet_.Data()}).value_or(alignment);
    for (Slot& slot : slots_) slot.cell.SetAlignment(alignment_);
    if (captionAlignment_ == ColumnCaptionAlignment::UseColumnAlignment) AlignHeading();

    if (const HeldEngine engine = Engine()) engine->OnColumnEditStyleChanged(*this, EditorStyleOf(alignment_));
    InvalidateColumn();
    if (const HeldEngine engine = Engine()) engine->RepositionEditor();
}

void CQVColumn::SetCaptionAlignment(ColumnCaptionAlignment alignment) {
    captionAlignment_ = alignment;
    AlignHeading();
    InvalidateHeading();
}

void CQVColumn::SetCellColor(OwnColor& own, OLE_COLOR color) {
    own = {color, true};
    if (Settings().IsUserMode()) InvalidateColumn();
}

void CQVColumn::SetHeadColor(OwnColor& own, OLE_COLOR color) {
    own = {color, true};
    if (Settings().IsUserMode()) InvalidateHeading();
}

void CQVColumn::UseCellColor(OwnColor& own, bool use) {
    if (use == own.inUse) return;
    if (use) {
        SetCellColor(own, own.value);
    } else {
        own.inUse = false;
        InvalidateCells();
    }
}

void CQVColumn::UseHeadColor(OwnColor& own, bool use) {
    if (use == own.inUse) return;
    if (use) {
        SetHeadColor(own, own.value);
    } else {
        own.inUse = false;
        InvalidateHeading();
    }
}

void CQVColumn::SetHeadStyleSet(std::string_view name) {
    if (heading_.styleSet.SetIfChanged(Settings().GetStyleSets(), name) && Settings().IsUserMode()) InvalidateHeading();
}

// The style set stays stored when its alignment is refused.
void CQVColumn::SetStyleSet(std::string_view name) {
    if (!styleSet_.SetIfChanged(Settings().GetStyleSets(), name)) return;
    if (Settings().IsUserMode()) InvalidateCells();
    const CQVStyleSetData* data = styleSet_.Data();
    if (data && data->GetAlignmentText() != CQVStyleSetData::kNoAlignment) {
        SetAlignment(static_cast<CaptionAlignment>(data->GetAlignmentText()));
    }
}

void CQVColumn::SetButtonsAlways(bool always) {
    if (std::exchange(buttonsAlways_, always) != always) InvalidateColumn();
}

void CQVColumn::SetStyle(CellStyle style) {
    SetStyleBits(style);
    InvalidateColumn();
    SendToControl(QVM_RepositionEditor);
}

void CQVColumn::SetName(std::string name) {
    if (name == name_) return;
    if (const HeldEngine engine = Engine(); engine && !engine->IsColumnNameFree(name)) {
        QVRaiseError(MessageId::ColumnNameNotUnique);
    }
    name_ = std::move(name);
}

float CQVColumn::GetLeft() const {
    return QVPixelToContainerPoint(link_.GetControl(), {GetHeadingRect().left, 0}).x;
}

float CQVColumn::GetTop() const {
    return QVPixelToContainerPoint(link_.GetControl(), {0, GetHeadingRect().top}).y;
}

float CQVColumn::GetWidth() const {
    return link_.IsGone() ? 0 : QVHimetricToContainerWidth(link_.GetControl(), width_);
}

void CQVColumn::SetWidth(float width) {
    if (link_.IsGone()) return;
    const int himetric = HimetricWidthFrom(link_, width);
    if (std::exchange(width_, himetric) == himetric || !visible_) return;
    if (const HeldEngine engine = Engine()) engine->OnColumnWidthChanged(*this);
}

void CQVColumn::SetVisible(bool visible) {
    if (visible == visible_) return;
    if (const HeldEngine engine = Engine()) engine->SetColumnVisible(*this, visible);
}

void CQVColumn::SetLevel(int16_t level) {
    const HeldEngine engine = Engine();
    if (!engine || level == level_) return;
    if (level < 0 || level >= Rows().GetLevels()) QVRaiseError(MessageId::InvalidPropertyValue);
    engine->ChangeColumnLevel(*this, level);
}

void CQVColumn::SetSelected(bool selected) {
    if (selected == IsSelected()) return;
    if (const HeldEngine engine = Engine()) engine->SetColumnSelected(*this, selected);
}

int16_t CQVColumn::GetPosition() {
    const HeldEngine engine = Engine();
    return engine ? static_cast<int16_t>(engine->GetColumnPosition(*this)) : kNowhere;
}

void CQVColumn::SetPosition(int16_t position) {
    if (const HeldEngine engine = Engine()) engine->SetColumnPosition(*this, position);
}

int16_t CQVColumn::GetGroup() {
    const HeldEngine engine = Engine();
    return engine ? static_cast<int16_t>(engine->GetColumnGroup(*this)) : kNowhere;
}

void CQVColumn::SetGroup(int16_t group) {
    if (const HeldEngine engine = Engine()) engine->SetColumnGroup(*this, group);
}

void CQVColumn::SetDataField(std::string name) {
    field_.name = std::move(name);
    if (Settings().IsUserMode()) SendToControl(QVM_DataFieldChanged, 0, ToLParam(this));
}

void CQVColumn::SetLocked(bool locked) {
    if (std::exchange(locked_, locked) == locked) return;
    if (const HeldEngine engine = Engine()) engine->OnColumnEditStyleChanged(*this, EditorStyleOf(alignment_));
}

void CQVColumn::SetNullable(ColumnNullable nullable) {
    if (nullable < ColumnNullable::Automatic || nullable > ColumnNullable::EmptyString) {
        QVRaiseError(MessageId::InvalidPropertyValue);
    }
    nullable_ = nullable;
}

void CQVColumn::SetDropDownHwnd(int handle) {
    const WindowRef window(reinterpret_cast<HWND>(static_cast<intptr_t>(handle)));
    if (handle != 0 && !window.Exists()) QVRaiseError(MessageId::InvalidWindowHandle);
    dropDown_ = window;
    SetStyle(handle != 0 ? CellStyle::ComboBox : CellStyle::Edit);

    const bool mapped = dropDown_.Send(QVM_HasDisplayField) != 0;
    if (mapped != IsDisplayFieldMapped()) SetDisplayFieldMapped(mapped);
    if (const HeldEngine engine = Engine()) engine->RepositionEditor();
}

// Only the grid edits in its cells, so only its columns have masks.
const CQVColumn::InputMask& CQVColumn::GridMask() const {
    if (Settings().GetControlKind() != ControlKind::Grid) ObjectGetNotSupported();
    return mask_;
}

void CQVColumn::RequireGridForPut() const {
    if (Settings().GetControlKind() != ControlKind::Grid) ObjectSetNotSupported();
}

void CQVColumn::SetMask(std::string mask) {
    RequireGridForPut();
    mask_.text = std::move(mask);
    AnnounceMask();
}

void CQVColumn::SetPromptInclude(bool include) {
    RequireGridForPut();
    mask_.promptInclude = include;
    AnnounceMask();
}

void CQVColumn::SetClipMode(ClipMode mode) {
    RequireGridForPut();
    mask_.clipMode = mode;
    AnnounceMask();
}

void CQVColumn::SetPromptChar(std::string_view text) {
    RequireGridForPut();
    if (text.size() != 1 || text.front() < ' ' || text.front() > '~') QVRaiseError(MessageId::InvalidPropertyValue);
    mask_.promptChar = text.front();
    AnnounceMask();
}

// The bracket is closed even when the column leaves the layout inside it.
void CQVColumn::AnnounceMask() {
    if (!IsInLayout()) return;
    const ComPtr<Control> control = link_.GetControl();
    control->Send(QVM_EditorUpdating, true);
    SendToControl(QVM_ColumnMaskChanged, 0, ToLParam(this));
    control->Send(QVM_EditorUpdating, false);
}

}  // namespace lattix
