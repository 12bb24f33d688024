// The parts and the state of the grid engine.
#pragma once

#include <memory>
#include <utility>

#include "engine/engine_host.h"
#include "engine/engine_state.h"
#include "model/grid_settings.h"
#include "model/row_list.h"
#include "platform/combo_box.h"

namespace lattix {

// Declarations suffice here because the constructor and destructor are defined in engine_base.cpp,
// which includes the full classes; a `unique_ptr` needs the complete type where it deletes.
class CQVActiveCell;
class CQVBalloonWnd;
class CQVColumns;
class CQVDropTarget;
class CQVEditWnd;
class CQVGroups;
class CQVScrollBar;
class CQVSelBookmarks;

// The grid window's children.
inline constexpr int kEditorId = 101;
inline constexpr int kInCellComboId = 102;
inline constexpr int kHorizontalScrollBarId = 103;
inline constexpr int kVerticalScrollBarId = 104;

// Holds what `CQVGridEngine` works on, and gives the control the plain values that it shares with the engine.
class CQVGridEngineBase {
public:
    // A copy would have references into the other object's link. Deleting this constructor also
    // rules out moving.
    CQVGridEngineBase(const CQVGridEngineBase&) = delete;

    EngineHost& GetControl() const { return control_; }
    // The kind is kept in the settings, where the constructor puts it.
    ControlKind GetControlKind() const { return settings_.GetControlKind(); }
    bool IsGrid() const { return GetControlKind() == ControlKind::Grid; }
    WindowRef GridWindow() const { return settings_.GetGridWindow(); }

    const LayoutLink& Link() const { return link_; }
    // A const engine still hands out parts that can be changed; const covers only the engine's own
    // members.
    CQVGridSettings& Settings() const { return settings_; }
    CQVRowList& Rows() const { return rows_; }
    CQVGroups& Groups() const { return *groups_; }
    CQVColumns& Columns() const { return *columns_; }
    CQVSelBookmarks& SelBookmarks() const { return *selBookmarks_; }
    CQVEditWnd& Editor() const { return *editor_; }
    CQVScrollBar& HorizontalScrollBar() const { return *horizontalBar_; }
    CQVScrollBar& VerticalScrollBar() const { return *verticalBar_; }
    GridOptions& Options() { return options_; }
    const GridOptions& Options() const { return options_; }
    ListRole& List() { return list_; }
    const ListRole& List() const { return list_; }

    CellPosition CurrentCell() const { return currentCell_; }
    // Null without a current cell, and when the layout has lost it.
    CQVColumn* CurrentColumn() const;

    ComPtr<ICursorScroll> GetCursor() const { return source_.attached; }
    // The attached cursor stands in when no original one is recorded.
    ComPtr<ICursorScroll> GetSourceCursor() const { return source_.original ? source_.original : source_.attached; }
    ComPtr<ICursorScroll> GetFetchCursor() const { return source_.fetch; }
    ComPtr<ICursorUpdateARow> GetUpdateCursor() const { return source_.update; }
    const RowReader& GetRowReader() const { return fetch_.reader; }
    int GetSourceColumnCount() const { return source_.fieldCount; }
    void SetSourceColumnCount(int count) { source_.fieldCount = count; }
    // One of the engine's cursors as the class that it is; null for an outside cursor and for the other class.
    template <class Cursor>
    ComPtr<Cursor> AsOwnCursor(const ComPtr<ICursorScroll>& cursor) const {
        // The flag is tested before the cast, so an outside cursor gives null whatever its class.
        // A null cursor gives null through the cast.
        return source_.own ? dynamic_cast<Cursor*>(cursor.Get()) : nullptr;
    }
    void SetUnboundMode(bool unbound) { source_.unbound = unbound; }
    bool UsesPositionedFetch() const { return source_.fetchByBookmark; }
    SourceDispatchKind GetSourceDispatchKind() const { return source_.dispatchKind; }
    bool IsRebinding() const { return source_.rebinding; }
    void SetDataSourceChanged(bool changed) { source_.changed = changed; }
    void SetFetchSuspended(bool suspended) { fetch_.suspended = suspended; }
    void SetSeekPositioned(bool positioned) { navigation_.seekPositioned = positioned; }
    void SetSourceMove(bool moving) { navigation_.sourceMove = moving; }
    void SetNoScrollOnMove(bool noScroll) { navigation_.noScrollOnMove = noScroll; }

    bool IsAddingNewRow() const { return rowEdit_.adding; }
    bool IsAcceptingEditorText() const { return rowEdit_.accepting; }
    bool IsOwnUpdateInProgress() const { return rowEdit_.ownUpdate; }
    // While set, `OnEditorChange` copies the text into the cell but begins no row edit and fires
    // no Change.
    void SetEditorUpdating(bool updating) { editorState_.reconfiguring = updating; }
    bool IsIgnoringFocusLoss() const { return focus_.ignoreLoss; }
    // While set, `CQVGridEngine::OnKillFocus` neither hides the editor nor marks the control as
    // left.
    void SetIgnoreFocusLoss(bool ignore) { focus_.ignoreLoss = ignore; }
    // Reading clears the flag: after it was set, the first call gives true and the next gives
    // false.
    bool TakeFirstCellPlaced() { return std::exchange(focus_.firstCellPlaced, false); }
    bool GetTabState() const { return keyboard_.tabLeaving; }
    // A loss of focus that leaves the grid also clears this flag.
    void SetTabState(bool leaving) { keyboard_.tabLeaving = leaving; }
    bool GetComboDroppedDown() const { return cellList_.comboDroppedDown; }
    bool IsDropDownOpen() const { return cellList_.dropDownOpen; }
    void SetDropDownOpen(bool open) { cellList_.dropDownOpen = open; }

    RECT GetHeadingBand() const { return layout_.headingBand; }
    RECT GetDataBand() const { return layout_.dataBand; }
    // While set, `RepositionEditor` shows the editor only in a grid that has the focus.
    void SetInLayoutRecalc(bool inside) { layout_.inRecalc = inside; }
    void SetKeepRowsOnRelayout(bool keep) { layout_.keepRows = keep; }

    void SetEventsFrozen(bool frozen) { host_.eventsFrozen = frozen; }
    bool GetFreezeEventsCalled() const { return host_.freezeEventsCalled; }
    void SetFreezeEventsCalled() { host_.freezeEventsCalled = true; }
    bool IsInBrowserPage() const { return host_.inBrowser; }
    bool IsLoadingLayout() const { return host_.loadingLayout; }
    bool IsDesignerSessionActive() const { return host_.designerSession; }
    void SetDesignerSessionActive(bool active) { host_.designerSession = active; }

protected:
    // Both are protected, so the class serves only as a base and can't be deleted through a
    // pointer to it from outside; the destructor therefore need not be virtual.
    CQVGridEngineBase(EngineHost& control, ControlKind kind);
    ~CQVGridEngineBase();

    EngineHost& control_;
    // Must stay ahead of `settings_` and `rows_`: members are built in the order of their
    // declaration, and both references are taken from this object.
    LayoutLink link_;
    CQVGridSettings& settings_;
    CQVRowList& rows_;

    // A host can hold these for longer than the engine, which cuts them loose when it goes.
    ComPtr<CQVGroups> groups_;
    // Must follow `groups_`, which the constructor passes to it.
    ComPtr<CQVColumns> columns_;
    ComPtr<CQVSelBookmarks> selBookmarks_;
    ComPtr<CQVActiveCell> activeCell_;

    // The objects live as long as the engine; their windows come and go.
    std::unique_ptr<CQVEditWnd> editor_;
    ComboBox inCellCombo_;
    // The bars are built with `rows_` and `settings_`. Members go in reverse order, so the bars
    // are gone before the link that these come from.
    std::unique_ptr<CQVScrollBar> horizontalBar_;
    std::unique_ptr<CQVScrollBar> verticalBar_;
    std::unique_ptr<CQVBalloonWnd> balloon_;
    std::unique_ptr<CQVDropTarget> dropTarget_;

    GridOptions options_;
    // A position rather than a pointer, so a changed layout can leave it without a column;
    // `CurrentColumn` has to be checked for null at each use.
    CellPosition currentCell_;
    SourceState source_;
    FetchState fetch_;
    NavigationState navigation_;
    RowColChangeState rowColChange_;
    RowEditState rowEdit_;
    // Its flags tell `OnEditorChange` whether a change of text is the user's edit or the engine's
    // own doing.
    EditorState editorState_;
    // `leftControl` in here keeps the editor's text from being accepted again after the focus has
    // left, until a new edit clears it.
    FocusState focus_;
    KeyboardState keyboard_;
    MouseState mouse_;
    CellListState cellList_;
    ListRole list_;
    SelectionState selection_;
    HoverState hover_;
    DragState drag_;
    ScreenLayout layout_;
    HostState host_;
};

}  // namespace lattix
