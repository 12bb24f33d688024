// The combo's members that have rules of their own.
#include "common/errors.h"
#include "controls/combo.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

constexpr char kFirstOwnField[] = "Column 0";
constexpr UINT kRepaintDelay = 25;  // milliseconds

// Null and an empty picture pass for any type.
void SetPicture(PictureHolder& holder, const ComPtr<IPictureDisp>& picture, int type, MessageId otherType) {
    // The picture is checked in a holder of its own, so one of the wrong type is refused before
    // the property changes.
    PictureHolder given;
    given.SetPicture(picture.Get());
    if (given.HasImage() && given.Type() != type) QVRaiseError(otherType);
    if (!given.Picture()) given.CreateEmpty();
    holder = given;
}

}  // namespace

void CQVDBCombo::OnFaceChanged() {
    face_.stale = true;
    SetModifiedFlag();
    InvalidateControl();
}

void CQVDBCombo::SetBevelWidth(int16_t width) {
    if (width < 0 || width > ComboProperties::kMaxBevelWidth) QVRaiseError(MessageId::MustBe0To10);
    // The exchange hands back the old width: 3 put over 1 redraws the face, 3 put over 3 does
    // nothing.
    if (std::exchange(combo_.bevelWidth, width) != width) OnFaceChanged();
}

void CQVDBCombo::SetBevelType(BevelType type) {
    if (type < BevelType::None || type > BevelType::Raised) QVRaiseError(MessageId::InvalidPropertyValue);
    if (std::exchange(combo_.bevelType, type) != type) OnFaceChanged();
}

void CQVDBCombo::SetPictureDropDown(const ComPtr<IPictureDisp>& picture) {
    SetPicture(combo_.pictureDropDown, picture, PICTYPE_BITMAP, MessageId::MustBeBitmap);
    OnFaceChanged();
}

void CQVDBCombo::SetMousePointer(MousePointer pointer) {
    // Custom is tested apart from the unbroken range of standard pointers.
    const bool isStandard = pointer >= MousePointer::Default && pointer <= MousePointer::SizeAll;
    if (!isStandard && pointer != MousePointer::Custom) QVRaiseError(MessageId::InvalidPropertyValue);
    combo_.mousePointer = pointer;
    if (AmbientUserMode()) RefreshPointer();
    SetModifiedFlag();
    BoundPropertyChanged(kMousePointerId);
}

void CQVDBCombo::SetMouseIcon(const ComPtr<IPictureDisp>& icon) {
    SetPicture(combo_.mouseIcon, icon, PICTYPE_ICON, MessageId::IconsOnly);
    SetModifiedFlag();
}

void CQVDBCombo::SetAllowInput(bool allow) {
    if (std::exchange(combo_.allowInput, allow) == allow) return;
    ApplyAllowInput();
    SetModifiedFlag();
}

void CQVDBCombo::SetMultiLine(bool multiLine) {
    if (std::exchange(combo_.multiLine, multiLine) == multiLine) return;
    SetModifiedFlag();
    // Windows fixes ES_MULTILINE when an edit window is created, so the window is replaced and the
    // current text put into the new one.
    ReplaceEditPart();
}

void CQVDBCombo::SetTextFormat(const std::string& format) {
    if (!engine_.Settings().GetVBFormat()) QVRaiseError(MessageId::HostCannotFormat);
    combo_.textFormat = format;
    if (!edit_.HasFocus()) {
        // With an empty format there is no formatted text to put in, so the call below would leave
        // the old one standing when there is no mask.
        if (format.empty()) RemoveFormattedText();
        ShowFormattedText();
    }
    SetModifiedFlag();
    InvalidateDisplay();
}

void CQVDBCombo::SetMask(const std::string& mask) {
    combo_.mask.text = mask;
    SetModifiedFlag();
    // Without an edit window the stored mask is enough, since CreateEditPart passes it on.
    if (!edit_.Exists()) return;
    ApplyMaskOptions();
    edit_.SetMask(mask);
}

void CQVDBCombo::SetPromptInclude(bool include) {
    combo_.mask.promptInclude = include;
    ApplyMaskOptions();
}

void CQVDBCombo::SetClipMode(ClipMode mode) {
    combo_.mask.clipMode = mode;
    ApplyMaskOptions();
}

void CQVDBCombo::SetPromptChar(const std::string& text) {
    // Exactly one printable ASCII character: "_" passes, while "", "__" and a tab are refused.
    if (text.size() != 1 || text[0] < ' ' || text[0] > '~') QVRaiseError(MessageId::InvalidPropertyValue);
    combo_.mask.promptChar = text[0];
    ApplyMaskOptions();
}

int CQVDBCombo::GetHwndEdit() const {
    RequireRunTime();
    // Window handles have only 32 significant bits, even in a 64-bit process, so the cast loses
    // nothing.
    return static_cast<int>(reinterpret_cast<intptr_t>(edit_.Handle()));
}

void CQVDBCombo::SetDataFieldList(const std::string& field) {
    CQVListControl::SetDataFieldList(field);
    SetModifiedFlag();
}

// The put is for design time only.
void CQVDBCombo::SetCols(int16_t count) {
    CQVListControl::SetCols(count);
    // Three columns put on an unbound list with no DataFieldList make "Column 0" that field; a
    // count of 0, or a field already named, leaves it alone.
    if (GetDataMode() != DataMode::Bound && count > 0 && GetDataFieldList().empty()) SetDataFieldList(kFirstOwnField);
}

void CQVDBCombo::SetBookmark(const VARIANT& bookmark) {
    // Comes before the base looks for the row, so that an unbound cursor has its place by then; in
    // other data modes it does nothing.
    WakeUnboundCursor();
    CQVListControl::SetBookmark(bookmark);
}

void CQVDBCombo::Refresh() {
    // A handler that calls Refresh while the host is supplying rows gets no effect, which keeps
    // the refresh from starting inside that fetch.
    if (IsInUnboundEvent()) return;
    CQVListControl::Refresh();
    Invalidate(false);
    Update();
}

void CQVDBCombo::LoadLayout(const std::string& path) {
    CQVListControl::LoadLayout(path);
    InvalidateLater(kRepaintDelay);
}

}  // namespace lattix
