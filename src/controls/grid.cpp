/*
 * Ties the data grid control to its container: it answers the container's questions, paints,
 * stores properties and carries out the methods that refresh, add, delete and commit rows. Most
 * methods check or prepare something and then hand over to engine_, which works on the rows, or to
 * CQVDBBase, which deals with what this class leaves alone. The two page fonts are filled on
 * demand, so stored data, property getters and print jobs reach them through the same helper.
 * Refresh brings the columns' drop-down mapping up to date before it fetches rows, and that order
 * has to stay.
 */
#include "controls/grid.h"

#include "common/errors.h"
#include "common/exchange.h"
#include "common/messages.h"
#include "common/mnemonics.h"
#include "controls/identities.h"
#include "data/cursor_calls.h"
#include "engine/edit_window.h"
#include "model/groups.h"

namespace lattix {
namespace {

// It has no pointer of its own: the engine chooses one at every move.
constexpr char kGridClassName[] = "QVLattixGrid";
// Data stored before this version has no page fonts, so ExchangePageFont does not ask such data
// for them.
constexpr uint32_t kFirstVersionWithPageFonts = 0x00030000;

}  // namespace

CQVDBGrid::CQVDBGrid() : CQVDBBase(kIidGridEvents, ControlKind::Grid) {}

ComPtr<CQVDBBase> CQVDBGrid::CreateBlank() const {
    return MakeCom<CQVDBGrid>();
}

const ControlClass& CQVDBGrid::Class() const {
    // Static, because the caller receives a reference that must outlive the call.
    static constexpr ControlClass kClass = kGridIdentity.Class();
    return kClass;
}

// The categories are asked first. A null from them only means that the interface is not theirs,
// and the base then decides.
IUnknown* CQVDBGrid::GetInterfaceHook(REFIID iid) {
    IUnknown* found = categories_.Offer(iid);
    return found ? found : CQVDBBase::GetInterfaceHook(iid);
}

void CQVDBGrid::PreCreateWindow(WindowOptions& options) {
    CQVDBBase::PreCreateWindow(options);
    // The base has filled the options already, so its class name stays in force if registration
    // fails. Windows sends double-click messages only to windows whose class has CS_DBLCLKS.
    if (RegisterWindowClass(kGridClassName, CS_DBLCLKS)) options.className = kGridClassName;
}

LRESULT CQVDBGrid::WindowProc(const Message& message) {
    switch (message.id) {
        case QVM_ColumnMaskChanged:
            // A message without a column is still answered with 0 and does not reach the base.
            if (auto* column = FromLParam<CQVColumn>(message.lParam)) engine_.ApplyColumnMaskToEditor(*column);
            return 0;
        case WM_MOUSEWHEEL:
            // While a drop-down is open the wheel belongs to it, and its answer becomes the
            // grid's. Otherwise the break leads on to the base.
            if (const WindowRef dropDown = engine_.GetOpenDropDownWnd(); dropDown.Exists())
                return dropDown.Send(message);
            break;
    }
    return CQVDBBase::WindowProc(message);
}

void CQVDBGrid::OnDraw(Canvas& canvas, const RECT& bounds, const RECT& invalid) {
    // A raster printer takes the metafile path and leaves before the engine's colors and layout
    // flag are touched.
    if (canvas.IsRasterPrinter()) return OnDrawMetafile(canvas, bounds);
    // Holds a reference for the whole paint, so that engine_ still exists for the last line even
    // if the container lets go of the grid meanwhile.
    const ComPtr<Control> keepAlive = this;
    engine_.Settings().RefreshSystemColors();
    engine_.SetKeepRowsOnRelayout(true);
    DrawGrid(canvas, bounds, invalid);
    engine_.SetKeepRowsOnRelayout(false);
}

void CQVDBGrid::OnGetControlInfo(CONTROLINFO& info) {
    // The table is kept in a member because info receives no more than its handle, which must stay
    // valid after the return. Each call rebuilds it from the present text.
    mnemonics_ = QVBuildMnemonicAccelerators(GetText());
    info = {sizeof info, mnemonics_.Handle(), static_cast<USHORT>(mnemonics_.Entries().size()), 0};
}

// The message is not looked at: whichever key of mnemonics_ was pressed, the result is a click.
void CQVDBGrid::OnMnemonic(const MSG&) {
    DoClick();
}

std::optional<std::vector<PredefinedString>> CQVDBGrid::OnGetPredefinedStrings(DISPID id) {
    return FieldMarkChoices(Table().Find(id));
}

// The cookie picks from the same list that OnGetPredefinedStrings offers, so the choices shown and
// the values taken come from one source.
std::optional<Variant> CQVDBGrid::OnGetPredefinedValue(DISPID id, DWORD cookie) {
    return ChosenText(OnGetPredefinedStrings(id), cookie);
}

// Stored data has ScrollBars ahead of the version.
void CQVDBGrid::DoPropExchange(PropertyExchange& exchange) {
    exchange.Short("ScrollBars", engine_.Options().scrollBars, ScrollBarsStyle::Automatic);
    ExchangeWithDesignerFonts(exchange);
    // The footer goes before the header. Where data is read in the order it was written,
    // exchanging these two lines would exchange the fonts.
    ExchangePageFont(exchange, "PageFooterFont", pageFooterFont_);
    ExchangePageFont(exchange, "PageHeaderFont", pageHeaderFont_);
}

// A font travels in one of three ways. In a designer transfer it is a blob under a longer name, so
// PageFooterFont becomes PageFooterFontEx. Otherwise it is an ordinary font property if the
// version has page fonts. For older data nothing is exchanged, and the font starts as the ambient
// one.
void CQVDBGrid::ExchangePageFont(PropertyExchange& exchange, const std::string& name, FontHolder& font) {
    if (designerTransfer_) {
        QVExchangeFontBlob(exchange, name + "Ex", PageFont(font));
    } else if (exchange.Version() >= kFirstVersionWithPageFonts) {
        // Loading fills the holder, so it is passed as it is. Saving needs a font to write, so
        // PageFont first fills an empty holder.
        exchange.Font(name, exchange.IsLoading() ? font : PageFont(font), {}, AmbientFont().Get());
    } else {
        font.Initialize({}, AmbientFont().Get());
    }
}

// Fills the holder at its first use and leaves a font that is already there alone. The method can
// be const because it changes its argument and no member that it names itself.
FontHolder& CQVDBGrid::PageFont(FontHolder& font) const {
    if (font.IsEmpty()) font.Initialize({}, AmbientFont().Get());
    return font;
}

void CQVDBGrid::SetPageFont(FontHolder& font, const ComPtr<IFontDisp>& value) {
    // A null font does not empty the holder but sets it back to the ambient font.
    font.Initialize({}, value ? value.Get() : AmbientFont().Get());
    SetModifiedFlag();
}

// A bookmark that is set before the first paint does not scroll.
void CQVDBGrid::SetBookmark(const VARIANT& bookmark) {
    if (layout_.painted) return CQVDBBase::SetBookmark(bookmark);
    // The flag covers this one move only, so later moves scroll again.
    engine_.SetNoScrollOnMove(true);
    CQVDBBase::SetBookmark(bookmark);
    engine_.SetNoScrollOnMove(false);
}

int CQVDBGrid::GetHwndEdit() const {
    RequireRunTime();
    // The result is declared as OLE_HANDLE, which is 32 bits wide. Window handles have no more
    // than 32 significant bits even on 64-bit Windows, so the cast loses nothing.
    return static_cast<int>(reinterpret_cast<intptr_t>(engine_.Editor().Handle()));
}

bool CQVDBGrid::GetDroppedDown() const {
    RequireRunTime();
    return engine_.IsDropDownOpen();
}

void CQVDBGrid::Refresh() {
    // Inside an unbound event the program is still answering a request for data, and fetching rows
    // here would make further requests in the middle of it.
    if (IsInUnboundEvent()) return;
    // This must come before the fetch, so that the rows are read with the new mapping. Without a
    // cursor the mappings are not examined at all.
    const bool editorIsStale = engine_.GetCursor() && FollowDisplayFields();
    engine_.FetchVisibleRows();

    const int slot = engine_.Rows().GetCurrentSlot();
    // The editor is refilled only if the current column's mapping has just changed and its row is
    // in a slot on screen. In other cases the text being edited is left as it is.
    if (CQVColumn* column = engine_.CurrentColumn();
        editorIsStale && column && slot >= 0 && engine_.Editor().Exists()) {
        const std::string text = column->GetSlotCell(slot).GetText();
        EditMask mask = EditMask::Of(*column);
        // The mask is the column's own except for the prompt character, which is that of a default
        // EditMask.
        mask.promptChar = EditMask().promptChar;
        // The flag brackets the change of text, so that the engine can tell it from the user's
        // typing.
        engine_.SetEditorUpdating(true);
        engine_.Editor().SetValueText(text, mask);
        engine_.SetEditorUpdating(false);
    }
    Invalidate(false);
    // The qualification matters: a plain Update() would call the grid's own method, which commits
    // the current row. This one paints at once, before Refresh returns.
    Window::Update();
}

// Has each column translate its values exactly when its drop-down shows another field than it hands back. Answers
// whether that has changed for the current cell's column.
bool CQVDBGrid::FollowDisplayFields() {
    bool currentChanged = false;
    for (const ComPtr<CQVColumn>& column : engine_.Groups().ColumnsInDisplayOrder()) {
        const WindowRef dropDown = column->GetDropDownHwnd();
        const bool mapped = dropDown.Send(QVM_HasDisplayField) != 0;
        // Only a column whose mapping has switched goes further, so an unchanged grid comes
        // through with its row marks untouched.
        if (mapped == column->IsDisplayFieldMapped()) continue;
        column->SetDisplayFieldMapped(mapped);
        // A column without a drop-down window gets its flag corrected, but neither makes the
        // editor stale nor clears the modified mark.
        if (!dropDown.Handle()) continue;
        // Once true it stays true, so columns later in the display order cannot undo the answer.
        currentChanged = currentChanged || column == engine_.CurrentColumn();
        engine_.Rows().SetRowModified(false);
    }
    return currentChanged;
}

bool CQVDBGrid::Update() {
    // Asking makes the unbound cursor find its current row.
    if (const auto cursor = engine_.GetCursor(); cursor && GetDataMode() == DataMode::Unbound) CurrentBookmark(*cursor);
    return engine_.CommitInPlace();
}

std::string CQVDBGrid::DeleteSelected() {
    return engine_.DeleteSelected(true);
}

// An edit that cannot be written stays pending.
int CQVDBGrid::AddNew() {
    ComPtr<ICursorUpdateARow> cursor = engine_.GetUpdateCursor();
    // Failures come back as a plain number and are not raised, so the caller has to test the
    // result: negative values are failures, as in any HRESULT.
    if (!cursor) return E_FAIL;
    EditMode mode = EditMode::None;
    if (const HRESULT result = cursor->GetEditMode(&mode); FAILED(result)) return result;
    // The commit runs only when an edit is pending. If it fails, the method leaves before
    // BeginUpdate, which would otherwise start a new row on top of that edit.
    if (mode != EditMode::None && !engine_.CommitBeforeNewRow()) return E_FAIL;

    // The cursor is asked for again, because the commit may have left another one or none.
    cursor = engine_.GetUpdateCursor();
    return cursor ? cursor->BeginUpdate(RowAction::Add) : E_FAIL;
}

int CQVDBGrid::CancelUpdate() {
    const ComPtr<ICursorUpdateARow> cursor = engine_.GetUpdateCursor();
    return cursor ? cursor->Cancel() : E_FAIL;
}

}  // namespace lattix
