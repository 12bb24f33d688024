// The grid engine: all that happens inside a grid, for all three controls. Its operations lie in the files named here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/engine_base.h"
#include "framework/picture_holder.h"

namespace lattix {

class FieldIndex;

// Whether a row's bookmark may be taken from its slot instead of moving a cursor there.
enum class SlotBookmarks { Ignore, Use };
// Whether the fetch cursor is put back after reading.
enum class FetchPosition { Advance, Keep };
// How making a column current scrolls it into view.
enum class ColumnScroll { Least, ToStart, ToEnd };
// The direction of an auto-repeat: left or up, right or down.
enum class Direction { Back, Forward };

// A row that the engine took out of its own store: its bookmark, the number that it had when it went, and its texts
// packed as the store keeps them.
struct RemovedOwnRow {
    Bookmark bookmark;
    int index = -1;
    std::string texts;
};

// Whoever calls in holds a reference on the control, so the engine outlives every call. Nothing else is safe across an
// event, a sent message, a window update or a cursor call: columns, slots, cursors and windows may all be replaced.
class CQVGridEngine final : public CQVGridEngineBase, public LayoutHost {
public:
    CQVGridEngine(EngineHost& control, ControlKind kind);
    ~CQVGridEngine();

    // grid_engine.cpp: the grid window's life, and small services.
public:
    void OnCreateWindow();
    void OnDestroy();
    bool HasFocus() const;
    void InvalidateGridRect(const RECT& rect) const;
    void UpdateGridWindow() const;
    bool DetectHtmlHost();
    int GetHtmlHostKind();

    // binding.cpp: attaching a cursor, and matching columns to its fields.
public:
    // Both take references of their own. A shared cursor is read through the thread's one clone of it, which is made
    // anew when the cursor is the previous source.
    bool AttachOwnCursor(ICursor& cursor);
    bool AttachSharedCursor(ICursor& cursor, ICursor* previousSource);
    void DetachCursor();
    void InitAfterBind();
    // Forgets the rows and the place among them, as before the first binding.
    void ClearInitialized();
    void BindColumnsToFields();
    // The column takes the last field of the source.
    void BindColumnToNewField(CQVColumn& column);
    void RebindColumns(bool clearSelection);
    void ReBind();
    void OnDataSourceChanged();
    void OnDataFieldChanged(CQVColumn& column);
    // The data fields of the attached cursor, described afresh; empty without one.
    std::vector<CursorField> SourceFields() const;
    // The names that stored rows give `fields`, which were saved without them, so that each column finds its own.
    std::vector<std::string> NamesOfStoredFields(const std::vector<CursorField>& fields) const;

private:
    bool AttachCursor(ICursor& cursor, bool share, ICursor* previousSource);
    void ChooseWayOfFetching(ICursorScroll& cursor);
    void CloneSourceCursor(bool share);
    void BlankRows();
    // The slots name no rows, though they keep their texts until they are read again.
    void ForgetShownRows();
    void NoteBrowserHost();
    int SourceFieldCount() const;
    void ConnectToField(CQVColumn& column, const CursorField& field);
    void ApplyFieldMetadata(CQVColumn& column, const CursorField& field);
    bool MayFindFields(const std::vector<ComPtr<CQVColumn>>& columns) const;
    void BindColumnToField(CQVColumn& column, const FieldIndex& fields);
    void CreateChildWindows();
    void BuildBindings();
    void ReplaceLayout(const std::vector<CursorField>& fields);
    bool MatchColumnsToSource(const std::vector<CursorField>& fields);
    void RecountFromStart();
    void AnnounceRebinding();
    void RepaintRebound();

    // fetching.cpp: reading the rows on screen.
public:
    // Leaves the fetch cursor where it is.
    void FetchVisibleRows();
    // For a handler of an event that is fired in the middle of a reading: puts the fetch cursor where it rests between
    // two readings, which is where every move of the engine counts from.
    void SettleFetchCursor();
    int UpdateRowCount();
    // Takes the count that the host put into an unbound cursor for the grid's own.
    void TakePutRowCount();
    std::string GetCellTextAt(CQVColumn& column, const VARIANT& bookmark) override;

private:
    // Reads the row after the fetch cursor into one slot. With `Advance` the caller has saved the position to return
    // to.
    void FetchSlot(int slot, FetchPosition position);
    // Reads one slot's own row again and leaves the fetch cursor at rest.
    void RefetchSlot(int slot);
    void FetchSlots(int first, int end);
    void ShowRowsCountedAgain();
    void RenumberPastDeletedRowsShown();
    // Where the count was lowered under the rows on screen, the slots past it show no row any more.
    void ForgetRowsPastCount();
    FetchedRows ReadBatch(int count, bool isLast);
    FetchedRows ReadRows(int count, LookAhead lookAhead);
    void LoadRow(int slot, const FetchedRows& fetched, int row);
    std::string FetchedText(const CQVColumn& column, const FetchedRows& fetched, int row);
    // The text of a drop-down column that maps its values is the one that its list shows for the value.
    std::string DisplayedFieldText(const CQVColumn& column, const FetchedRows& fetched, int row);
    void FireRowLoaded(int slot);
    void PlaceFirstCell();
    void SaveFetchPosition(int slot);
    void RestoreFetchPosition();
    void PutFetchCursorAt(RowPlace place);
    bool PutFetchCursorBefore(const Bookmark& bookmark);
    void SetRowCount(int count);
    void RestoreEditedRowTexts();
    void LoadAddRowDefaults();
    void SnapshotRowTexts();
    void RetakeRowSnapshot(int slot);
    bool BeginInsertRow();

    // navigation.cpp, row_search.cpp: moving the cursors, and finding a bookmark's row.
public:
    Variant GetCurrentBookmarkVariant();
    // Answers the rows really moved; 0 for a refusal.
    int MoveCurrentRowBy(int rows, SlotBookmarks slotBookmarks = SlotBookmarks::Use);
    bool MoveCursorToBookmark(ComPtr<ICursorScroll> cursor, const Bookmark& bookmark, std::optional<int> row = {});
    std::optional<int> GetUnboundMoveTarget() const { return navigation_.moveTarget; }
    void RewindCursor();
    // 0 for a bookmark that is never met.
    int FindRowOfBookmark(const Bookmark& bookmark);
    // Whether the source has a row with this bookmark. Can run host code.
    bool NamesRow(const Bookmark& bookmark);
    // The bookmark of the row that the source reads from just before this one: its own, or for a row that the source
    // has deleted the row after it. Empty when none is read. Can run host code.
    Bookmark RowReadAt(const Bookmark& bookmark);

private:
    // Empty without a cursor.
    Bookmark BookmarkOf(ComPtr<ICursorScroll> cursor) const;
    Variant GetWorkingBookmarkVariant();
    bool MoveCursorRelative(ComPtr<ICursorScroll> cursor, int rows);
    bool JumpWithFetchCursor(ICursorScroll& cursor, int rows);
    bool MoveSourceToRow(int row, int rows, SlotBookmarks slotBookmarks);
    Bookmark FetchBookmarkOfRow(int row);
    void CountUnboundRowsAhead();
    bool AnnounceMoveInPlace();
    void FollowOwnMove(int row, bool moved);
    void ResumeEditing();
    void MoveWorkingCursor(int rows, SlotBookmarks slotBookmarks = SlotBookmarks::Use, bool oneLess = false);
    void MoveWorkingCursorToEnd();
    void MoveCursorFirst();
    void MoveCursorLast();
    // The rows that the source holds, which a new row being added is counted among only once it is written: a source
    // read by bookmark is placed by a share of these.
    int StoredRowCount() const;
    std::optional<int> FindRowInWindow(const Bookmark& bookmark);
    int FindUnboundRow(const Bookmark& bookmark);
    int RowOfMoveTarget(const Bookmark& bookmark, int target) const;
    std::optional<int> FindRowNearCurrent(const Bookmark& bookmark);
    int FindRowByApproximatePosition(const Bookmark& bookmark);

    // source_changes.cpp: reactions to what the data source announces.
public:
    bool CommitPendingEdit();
    bool CommitCurrentRow(bool fireBeforeRowColChange, bool redraw, bool force);
    // A commit for leaving the row, which a handler of the write keeps the grid on by editing the row again.
    bool CommitToLeaveRow(bool fireBeforeRowColChange, bool redraw);
    // A commit that no move follows.
    bool CommitInPlace();
    // Writes the edit that the source holds before it begins another row; a new row written stays current.
    bool CommitBeforeNewRow();
    // The empty bookmark names the add-new row.
    void MoveToBookmark(const Bookmark& bookmark);
    // Goes to the row that the data source's own cursor has moved to.
    void FollowSourceCursor();
    void CatchUpWithSource();
    void SelectRowByBookmark(const Bookmark& bookmark);
    void OnRowAdded(bool fromOtherSource);
    void OnCurrentRowModified();
    void OnRowModified(const Bookmark& bookmark);
    void OnCurrentRowRefreshed();
    void OnCurrentRowInserted(const Bookmark& bookmark);
    // The empty bookmark names the row that the source stands on.
    void OnRowDeleted(const Bookmark& deleted);
    // Removes a row of the engine's own row store, and answers what it was; nothing when the removal was refused.
    // The current row stays the row that it was, and the view the rows that it showed. Where the current row itself
    // goes, the row that takes its place becomes current.
    std::optional<RemovedOwnRow> RemoveOwnRow(int index);
    void OnAllRowsRemoved();
    void OnRowsRenumbered();
    void OnEditCancelled(bool moveBack);
    void RefreshAllRows();
    // Gives up the row's edits, and a new row being added, without a word: the rows are read anew from nothing.
    void ForgetRowEdit();
    // The control's own rows had rows added: the grid follows its rows to their new numbers.
    void FollowOwnRows();

private:
    void MoveListToRow(const Bookmark& bookmark, int row);
    void StandOnDeletedRow(const Bookmark& deleted);
    int ReturnRow() const;
    int RowAfterNewRow();
    void LeaveNewRow(int row, bool redraw);
    void OnOtherRowDeleted(const Bookmark& deleted);
    bool WentBeforeFetchCursor(const Bookmark& deleted);
    void StayOnWrittenNewRow(bool wasAdding);
    bool BringSourceToCurrentRow();
    void RenewEditorAfterInsert();
    void BeginNewRow();
    bool IsStoredCurrentRow(int row) const;
    bool LeaveRowForRemoval(bool removesCurrent);
    void FollowRemovedRow(int index, bool removesCurrent);
    void PlaceRows(int first, int rowCount, int current);
    void EnterRowAfterRemoval();
    void KeepRowAfterRemoval();
    void ShowSlotAgain(int slot);
    void StayOnAddNewRow(const Bookmark& shown);
    void DropRowEdits();
    void InvalidateRowsArea() const;

    // layout.cpp: rectangles and row slots.
public:
    // Without an extra height for each level the present one stays.
    void RecalcLayout(std::optional<int> extraHeight, bool refetch);
    void OffsetLayout(POINT newOrigin, POINT oldOrigin);
    void ResetGroups(int count);
    void OnLayoutChanged(bool clearSelection);

private:
    bool LayOutSlots(std::optional<int> extraHeight);
    void PlaceBands();
    void FillNewSlots(int oldSlots);
    void ShowSampleRows();
    void UpdateHeadingFiller();

    // painting.cpp
public:
    // Makes these the fonts of cells and headings, unless the grid's style sets have others.
    void UseFonts(FontHolder& font, FontHolder& headFont);
    void Paint(Canvas& canvas, const RECT& bounds, const RECT& invalid);
    HBRUSH OnCtlColorEditor(Canvas& canvas);

private:
    void PaintHeadingsAndRows(Canvas& canvas, const RECT& clip);
    void PaintScrollBars(Canvas& canvas, const RECT& clip) const;
    // By inversion, so a second call removes it. Without a canvas it draws on the grid window.
    void DrawFocusFrame(Canvas* canvas = nullptr);

    // scrolling.cpp: `code` is an SB_ code; SB_THUMBPOSITION goes to `target`, or without one to the thumb.
public:
    void VScroll(int code, int thumb = 0, std::optional<int> target = {}, bool showWaitCursor = false);
    void HScroll(int code, int thumb = 0, std::optional<int> target = {});
    void ScrollFullyLeft() override;
    void CreateScrollBars();
    bool NeedsScrollBar(bool vertical) const;
    void EnableScrollBars(bool enable);
    void OnScrollRangeChanged(bool horizontal, bool needed);

private:
    bool HasScrollBarWindows() const;
    void PlaceScrollBars();
    void InitScrollRanges();
    int LargestFirstRow() const;
    void ScrollRowBack();
    void ScrollRowForward();
    void ScrollRowsBy(int rows);
    void JumpToRow(int row);
    void ShowRowsFrom(int row);
    void InvalidateScrolledRows(int firstRow, int largestFirstRow);
    void ScrollDataVertically(int dy);
    int LargestGroupPosition() const;
    void ScrollToGroup(int target);
    void ScrollDataHorizontally(int dx);
    void ScrollPixels(const RECT& area, int dx, int dy) const;

    // current_cell.cpp
public:
    bool ChangeCurrentCell(CellPosition cell, int row, bool fireBeforeRowColChange);
    bool MoveCurrentCell(CellPosition cell, int slot);
    void FirePendingRowColChange();
    void ScrollRowIntoView(int row);

private:
    void ScrollGroupIntoView(int group);
    Answer FireBeforeRowColChange();
    void PostRowColChange(const Bookmark& lastRow, CellPosition lastCell);
    void RefreshActiveCell(bool validatePicture);
    bool IsPressOnFirstRowsDropDown(CellPosition cell, int row) const;
    bool ParkFocus();
    void MarkActiveCell(CellPosition cell);
    void MakeRowCurrent(int row);
    bool LeaveEditor(bool refocus);
    bool MoveToAddNewRow(CellPosition cell);

    // editor.cpp: placing the in-cell editor, and reacting to it.
public:
    void RepositionEditor() override;
    void ShowEditor(bool show, bool reload = false);
    // Whether the editor may take the keyboard from the grid window.
    bool EditorMayTakeKeys() const;
    void FocusEditor();
    void DestroyEditor();
    // Also destroys the editor window.
    void ForgetCurrentCell();
    void SetEditorStyle(EditorStyle which, bool on);
    void ApplyColumnMaskToEditor(CQVColumn& column);
    void OnEditorChange();
    void OnEditorKillFocus();
    void OnSetFocus();
    void OnKillFocus(WindowRef newFocus);

private:
    // Puts the text into the editor as an edit: the change reaction runs exactly once.
    void EditText(const std::string& text);
    // The editor's text as the current column's mask gives it.
    std::string MaskedEditorText();
    void CreateEditor();
    void FillEditor(const CQVColumn& column, const std::string& text);
    void SetEditorFont();
    RECT MeasureEditorRect(CQVColumn& column, int slot);
    RECT ExcludeActiveCellPicture(RECT cell) const;
    // Runs an action that changes the editor's text, and then the change reaction unless the editor has asked for it.
    void ChangeEditorText(const std::function<void()>& change);

    // row_editing.cpp: from the editor to the cell, and from the row to the data source.
public:
    void SetCellText(CQVColumn& column, const std::string& text) override;
    bool AcceptEditorText(bool force);
    bool UpdateRow(bool fireEvents);
    // Deletes the selected rows between BeforeDelete and AfterDelete, and shows what failed unless AfterDelete says not
    // to. Gives that text, empty when nothing failed. `paintAtOnce` repaints a row whose mark it clears before
    // AfterDelete.
    std::string DeleteSelected(bool paintAtOnce);
    bool GetDataChanged() const;
    void SetDataChanged(bool changed);

private:
    bool BeginRowEdit();
    bool ValidateWithDropDown(CQVColumn& column);
    void EnsureRowSnapshot();
    enum class ColumnWrite { Done, Failed, Cancelled };
    ColumnWrite WriteColumn(CQVColumn& column);
    bool FinishRowUpdate(bool columnsWritten);
    // The data source's description of its last failure; empty when it gives none.
    std::string GetCursorErrorText() const;
    std::string DescribeFailure(HRESULT result) const;
    bool DeleteSelectedRows(bool prompt, std::string& errorText);
    bool MayDeleteSelectedRows(bool prompt);
    HRESULT DeleteRow(ICursorUpdateARow& cursor, const Bookmark& bookmark);

    // active_cell.cpp
public:
    ComPtr<IDispatch> GetActiveCellDispatch() const;
    // On the screen; all zero while the current cell is not shown.
    RECT GetActiveCellRect() const;
    void SetActiveCellStyleSet(std::string_view name);
    std::string GetActiveCellText();
    void SetActiveCellText(const std::string& text);
    void SetActiveCellSelText(const std::string& text);

private:
    void RepaintCurrentCell();

    // keyboard.cpp: what a key means. `shift` holds 1 for Shift, 2 for Ctrl and 4 for Alt.
public:
    void OnKeyDown(int key, int shift);
    void OnKeyUp();

private:
    bool EditorKeepsKey(int key) const;
    void HandKeyToEditor(int key);
    void CloseOpenLists();
    void OnSidewaysKey(int key, int shift);
    void OnTabKey(int shift);
    void OnVerticalKey(int key, int shift);
    void OnDeleteKey(int key);
    void OnSpaceKey();
    void ToggleCurrentRowSelection();
    void BeginSpaceToggle();
    void EndSpaceToggle();

    // key_moves.cpp: where the keys take the current cell.
public:
    void MoveDown() { MoveByRow(Direction::Forward); }

private:
    // Both answer whether the move has left the grid.
    bool MoveToNextCell(bool byArrow) { return MoveSideways(Direction::Forward, byArrow); }
    bool MoveToPreviousCell(bool byArrow) { return MoveSideways(Direction::Back, byArrow); }
    void MoveUp() { MoveByRow(Direction::Back); }
    void PageUp() { MoveByPage(Direction::Back); }
    void PageDown() { MoveByPage(Direction::Forward); }
    void MoveHome(bool ofGrid) { MoveToEdge(Direction::Back, ofGrid); }
    void MoveEnd(bool ofGrid) { MoveToEdge(Direction::Forward, ofGrid); }
    void EnterFirstCell();
    void FocusCurrentCell();

    bool MoveSideways(Direction direction, bool byArrow);
    void WrapToNeighbourRow(Direction direction);
    void MoveByRow(Direction direction);
    void MoveByPage(Direction direction);
    void MoveToEdge(Direction edge, bool ofGrid);
    bool EnterOutermostColumn(Direction edge);
    // A walk through the shown columns of the current row that stops at the first one that can be entered.
    struct RowEntry {
        Direction direction;
        bool fromFirstInView;      // else from the outermost column on the side that the walk comes from
        ColumnScroll firstScroll;  // the later steps scroll no further than each needs
        bool framesButtonCell;     // a Button or CheckBox cell entered from no current cell takes the row's focus frame
        bool judgedOnArrival;      // whether a column can be entered is asked once the host has heard of the move
    };
    bool EnterRow(const RowEntry& entry);
    bool HasNeighbourRow(Direction direction) const;
    void LeaveCellsIn(int row);
    void LetSelectionFollowRow();

    // typing.cpp: characters.
public:
    void OnKeyPress(int character);

private:
    void OnEnterCharacter();
    void TypeIntoEditor(int character);
    void FindAsTyped(int character);
    void CloseOpenList();
    void AbandonOpenList();
    void UndoEdit();
    void BeginUpdateAfresh();
    void UndoCellEdit();
    void ForgetUndoneRowEdit();
    void UndoRowEdit();

    // selection.cpp: `keys` holds MK_ flags.
public:
    void ClearSelection(bool update);
    void ClearRowSelection(bool update);
    void ClearColumnSelection(bool update);
    void UpdateSelectedRowMarks(bool update);
    void SelectCurrentRow(UINT keys);
    void AddCurrentRowToSelection();
    bool CanSelectRows();
    void SetSelectTypeCol(SelectionType type);
    void SetSelectTypeRow(SelectionType type);

private:
    void SelectGroup(int group, UINT keys);
    void SelectColumn(CellPosition column, UINT keys);
    // What a click on a heading deselects first. False when the click is to change nothing.
    bool BeginHeadingClick(CellPosition heading, UINT keys);
    void SelectGroupRange(int group);
    void SelectColumnRange(CellPosition column);
    void SelectRowRange(int row);
    void SelectRowsThroughCursor(int first, int last);
    void StepCurrentRow(Direction direction);
    void DragSelectRows(int y);
    void RemoveEmptySelBookmark();
    // No editing, and either the source takes no updates or SelectByCell is on: a cell then selects its row.
    bool CellsSelectRows() const;

    // mouse.cpp, mouse_press.cpp, feedback.cpp
public:
    // True when the control is to capture the mouse and fire MouseDown itself.
    bool OnLButtonDown(UINT keys, POINT point, bool hadFocus);
    void OnLButtonDblClk(UINT keys, POINT point);
    void OnMouseMove(UINT keys, POINT point);
    void OnLButtonUp(UINT keys, POINT point);
    void OnRButtonDown(POINT point);
    void OnCancelMode();
    void OnAutoRepeat(Direction direction);

private:
    bool IsMouseModeActive() const;
    MouseZone FindZone(POINT point) const;
    HCURSOR ChoosePointer(POINT point) const;
    bool FireHeadingClick(CellPosition heading, POINT point);
    void EndRowTracking();
    void ReleaseCellButton(POINT point);
    // Both end their mode without an event and answer what it was.
    MouseState::Sizing StopSizing();
    CellPosition StopMoving();

    bool OnButtonPress(UINT keys, POINT point, bool hadFocus);
    void PressSwapButton(CellPosition heading, UINT keys, POINT point);
    void PressHeading(CellPosition heading, UINT keys, POINT point);
    bool PressRow(int slot, UINT keys, POINT point);
    void SelectPressedRow(UINT keys, POINT point);
    void PressDragEdge(const ScreenCell& cell);
    bool PressCellButton(const ScreenCell& cell, UINT keys, POINT point);
    bool PressCell(const ScreenCell& cell, POINT point, bool hadFocus);
    void PassPressToEditor(POINT point, bool hadFocus);
    void ClickInCellCombo(UINT keys, POINT point);
    void PrimeInCellCombo(UINT keys);
    void PostButtonRelease(POINT point);

    // By inversion: the line or frame of the drag that is going on.
    void DrawDragFeedback(Canvas& canvas) const;
    void DrawSizingLine(Canvas& canvas) const;
    void DrawSplitterLine(Canvas& canvas) const;
    void DrawMoveFrame(Canvas& canvas) const;
    RECT PlaceMoveFrame() const;
    // Gives one of the mouse state's places of feedback a new value, on the screen too.
    template <class Place>
    void ShiftFeedback(Place& place, Place to);
    // For these two, zero takes the line off the screen.
    void TrackSizingLine(POINT point);
    void TrackSplitterLine(int x);
    void TrackMoveFrame(POINT point);
    void HideMoveFrame();
    void FlashSwapButton(CellPosition heading);
    void TrackCellButtonPress(CellPosition cell, POINT point);
    void TrackCheckBoxPress(POINT point);
    // Ends a press on the current check box: completing it is an edit, cancelling puts the resting text back.
    void CompleteCheckBoxPress();
    void CancelCheckBoxPress(ScreenCell cell);

    // arranging.cpp: sizing and moving groups, columns, rows and the splitter.
public:
    void ClampSplitterPos();

private:
    MouseState::Sizing SizingOf(const MouseZone& zone) const;
    Answer EndGroupResize(const MouseState::Sizing& sizing, int x);
    void EndColumnResize(const MouseState::Sizing& sizing, int x);
    void EndRowResize(const MouseState::Sizing& sizing, int y);
    void ToggleGroupShrink(int position);
    // Keeps x inside the data band, and `margin` pixels short of the last group's right edge.
    int LimitToGroups(int x, int margin) const;
    void EndSplitterMove(int x);

    // A group's caption, or a column's heading; empty when the layout has lost it.
    RECT HeadingRectOf(CellPosition heading) const;
    void EndGroupMove(int position, int x);
    void MoveGroupTo(int group, int target);
    void EndColumnMove(CellPosition source, POINT point);
    void DropColumnOnHeading(CellPosition source, CellPosition target);
    void DropColumnOnLevel(CellPosition source, int targetGroup, int level);
    void MoveColumnTo(CellPosition column, CellPosition target);
    // Runs a change of order, after which the current cell is on the same column as before. Its editor is hidden,
    // unless it had the keys and the keyboard is still in the grid: then the editor is shown again and takes them.
    void Rearrange(const std::function<void()>& change);
    // Gives an editor that was made anew the text that its forerunner held, and the cell (slot, text) what it showed.
    void RefillEditor(CQVColumn& column, const std::string& typed, const std::pair<int, std::string>& cell);
    // Runs a change that may bind the columns anew, and keeps the marks of the row's edit that such a binding drops.
    // False when the row is no longer the one that was being edited.
    bool KeepRowEdit(const std::function<void()>& change);
    void CheckMoveAutoScroll();
    void AutoScrollMove(Direction direction);

    // cell_lists.cpp, swapping.cpp: the in-cell combo box and the linked drop-down.
public:
    void OnComboSelChange();
    void OnComboCloseUp();
    void OnCloseInCellCombo(POINT screenPoint);
    void SetComboDroppedDown(bool dropped);
    // Opens or closes the current cell's drop-down part; without a value it toggles.
    void SetDroppedDown(std::optional<bool> dropped);
    WindowRef GetOpenDropDownWnd() const;
    void SetEditorTextFromList(const std::string& displayText);
    bool HasSeparateDisplayField() const;
    void SendRowTextToOwner(bool askFirst);

private:
    bool IsListOpen() const;
    enum class ListUse { Values, Captions };
    void PlaceInCellCombo(RECT anchor, ListUse use);
    bool DropInCellCombo();
    void ShowInCellCombo();
    void TakeInCellComboChoice();
    void EditTextThroughMask(const std::string& text);
    void ShowSwapList(CellPosition heading);
    void ApplySwapFromList();
    void SwapGroups(int from, int to);
    void SwapColumns(CellPosition from, CellPosition to);
    void OpenLinkedDropDown();
    void CloseLinkedDropDown();
    // By mouse only a selected row is handed over. False when there is no display column or the row is off screen.
    bool HandRowToOwner(bool byMouse);

    // hover.cpp: balloon help.
public:
    void OnHoverTick(POINT screenPoint);
    void SetBalloonHelp(bool on);
    void HideBalloon();

private:
    // Hides the balloon, or starts the count towards it again.
    void EndHover();
    void ShowBalloon(ScreenCell hovered);

    // drop_target.cpp: dragging text.
public:
    DWORD OnDragOver(DWORD keys, POINT point);
    void OnDragLeave();
    // False when no cell takes the text; a cell that it was moved from then has it back.
    bool OnDrop(const std::string& text, DWORD effect, POINT point);

private:
    void BeginDrag(CellPosition cell);
    void ScrollForDrag(const RECT& inner, POINT point);
    bool TakeDroppedText(const std::string& text, POINT point);
    // Empties the dragged cell, once, unless it was dropped onto itself. The target is null for another program.
    std::optional<EmptiedCell> OnDragSourceMoved(const CQVGridEngine* target, POINT point);
    void RestoreDragSource(const EmptiedCell& emptied);

    // position.cpp: where the grid stands.
public:
    int GetCol() const;
    void SetCol(int column);
    int GetRow() const;
    void SetRow(int slot);
    int GetCurrentGroup() const;
    Variant GetFirstRow() const;
    void SetFirstRow(const VARIANT& bookmark);
    Variant GetBookmark();
    void SetBookmark(const VARIANT& bookmark);
    int GetLeftGroup() const;
    void SetLeftGroup(int index);

private:
    // Running column numbers in display order.
    int GetCurrentColumnPosition() const;
    void MoveToColumn(int position, ColumnScroll scroll);
    void MoveToRowIndex(int row);
    void EnterCell(CellPosition cell, int slot);
    // The scroll position at which the group is the first after the frozen ones; -1 for a hidden or frozen group.
    int GroupToScrollPos(int group) const;
    void ScrollGroupToLeft(int group);
    // Both answer the cell to enter, since scrolling past frozen groups reorders the groups.
    CellPosition ScrollForColumn(CellPosition cell, ColumnScroll scroll);
    CellPosition ScrollColumnIntoView(CellPosition cell);
    void ScrollRightToColumn(CellPosition cell);
    bool ConfirmDroppingRowSelection();
    void FollowCursorInList(const Bookmark& bookmark);

    // methods.cpp: coordinates are in the container's units.
public:
    lattix::WhereIs WhereIs(float x, float y);
    int ColContaining(float x, const VARIANT& y);
    int GrpContaining(float x);
    int RowContaining(float y);
    float RowTop(int slot);
    Variant GetRowBookmark(int slot) const;
    // What the host is given for a row: nothing for a bookmark too long to hand over.
    Variant HostBookmark(const Bookmark& bookmark) const;
    Variant GetRelativeBookmark(int rows);
    void Scroll(int columns, int rows, bool redraw);
    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    void MoveRecords(int rows);
    int ColPosition(int position) const;
    int GrpPosition(int position) const;
    void Reset();
    bool IsAddRow() const;
    bool IsItemInList();
    std::string GetColumnCaptionText(int column) const;

    // properties.cpp: the properties whose change has an effect.
public:
    void SetAllowUpdate(bool allow);
    void SetMultiLine(bool multiLine);
    void SetLevelCount(int levels);
    void SetSplitterPos(int position);
    void SetStyleSet(std::string_view name);
    void SetHeadStyleSet(std::string_view name);
    float GetResizeWidth() const;
    void SetResizeWidth(float width);
    float GetResizeHeight() const;
    void SetResizeHeight(float height);
    ComPtr<IPictureDisp> GetPictureButton() const;
    void SetPictureButton(IPictureDisp* picture);
    ComPtr<IPictureDisp> GetPictureComboButton() const;
    void SetPictureComboButton(IPictureDisp* picture);
    ComPtr<IPictureDisp> GetPictureRecordSelectors() const;
    void SetPictureRecordSelectors(IPictureDisp* picture);
    void ResetPictures();

private:
    void ExchangePictures(PropertyExchange& exchange);
    // The put without its check, for the adjustments that the grid makes by itself.
    void StoreSplitterPos(int position);

    // They own the bitmaps that the settings record borrows.
    PictureHolder pictureButton_;
    PictureHolder pictureComboButton_;
    PictureHolder pictureRecordSelectors_;

    // persistence.cpp
public:
    void DoPropExchange(PropertyExchange& exchange);
    void ClearStyleSetReferences();
    HRESULT SaveLayout(const std::string& path, int flags);
    HRESULT LoadLayout(const std::string& path);

    // layout_services.cpp: what columns and groups ask for.
public:
    bool IsColumnNameFree(std::string_view name) override;
    void ChangeColumnLevel(CQVColumn& column, int level) override;
    int GetColumnGroup(CQVColumn& column) override;
    void SetColumnGroup(CQVColumn& column, int groupIndex) override;
    void OnColumnEditStyleChanged(CQVColumn& column, EditorStyle style) override;
    int GetColumnPosition(CQVColumn& column) override;
    void SetColumnPosition(CQVColumn& column, int position) override;
    void SetColumnSelected(CQVColumn& column, bool selected) override;
    void SetColumnVisible(CQVColumn& column, bool visible) override;
    void OnColumnWidthChanged(CQVColumn& column) override;
    int GetGroupPosition(CQVGroup& group) override;
    void SetGroupPosition(CQVGroup& group, int position) override;
    void SetGroupSelected(CQVGroup& group, bool selected) override;
    void SetGroupVisible(CQVGroup& group, bool visible) override;
    void OnGroupWidthChanged(CQVGroup& group) override;

private:
    // The column itself in groups mode; else its group, which it stands for.
    CellPosition HeadingOf(const CQVColumn& column) const;
    void SetHeadingSelected(CellPosition heading, bool selected);
    void SetHeadingVisible(CellPosition heading, bool visible);
    void OnHeadingWidthChanged(CellPosition heading);
};

}  // namespace lattix
