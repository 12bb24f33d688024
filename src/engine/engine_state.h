// The state of the grid engine, in one small record for each concern.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/area.h"
#include "common/bookmark.h"
#include "data/cursor_calls.h"
#include "data/row_reader.h"
#include "framework/font_holder.h"
#include "model/cell_position.h"
#include "platform/window.h"
#include "resources/enumerations.h"

namespace lattix {

class CQVColumn;

// The properties that the engine only reads. The control stores them directly, except where the engine has a setter.
struct GridOptions {
    bool allowRowSizing = true;
    bool allowGroupSizing = true;
    bool allowColumnSizing = true;
    bool allowGroupMoving = true;
    Relocate allowColumnMoving = Relocate::WithinGroup;
    bool allowGroupSwapping = true;
    Relocate allowColumnSwapping = Relocate::WithinGroup;
    bool allowGroupShrinking = true;
    bool allowColumnShrinking = true;
    bool allowDragDrop = true;
    bool useExactRowCount = true;
    ScrollBarsStyle scrollBars = ScrollBarsStyle::Automatic;
    SelectionType selectTypeCol = SelectionType::SingleSelect;
    SelectionType selectTypeRow = SelectionType::MultiSelect;
    bool selectByCell = false;
    int maxSelectedRows = 100;  // 0 is no limit
    bool balloonHelp = true;
    RowNavigation rowNavigation = RowNavigation::Full;
    CellNavigation cellNavigation = CellNavigation::Cell;
    TabNavigation tabNavigation = TabNavigation::MoveToNextCell;
    bool useDefaults = true;
    bool redraw = true;
    bool listAutoPosition = true;
    int maxDropDownItems = 8;
};

// Known only for a cursor that is fetched by bookmark.
enum class SourceDispatchKind { Unknown, WithDispatch, WithoutDispatch };

// The cursors. Hold a copy of one across any call on it: the call can fire an event that unbinds.
struct SourceState {
    ComPtr<ICursorScroll> attached;  // its current row is the grid's
    ComPtr<ICursorScroll> fetch;     // the engine's clone; at rest it stands just before the first visible row
    ComPtr<ICursorScroll> original;  // in a list that works on a clone, the data source's own cursor
    ComPtr<ICursorUpdateARow> update;
    int fieldCount = 0;
    bool own = false;  // the unbound or the AddItem cursor
    bool unbound = false;
    bool fetchByBookmark = false;
    SourceDispatchKind dispatchKind = SourceDispatchKind::Unknown;
    bool initialized = false;  // the first binding has built the columns
    bool rebinding = false;    // painting and layout wait
    bool changed = false;      // another data source or data member was assigned
};

// Where a cursor stands.
struct RowPlace {
    int row = 0;
    Bookmark bookmark;
};

struct FetchState {
    RowReader reader;                                    // what the fetch cursor is bound to
    std::unordered_map<const CQVColumn*, int> bindings;  // the number of each column's text binding; keys only compared
    unsigned version = 0;                                // changes with the bindings, and whenever all slots are read
    unsigned rowsChanged = 0;                            // changes whenever the source announces a row written
    bool suspended = false;
    bool first = false;    // the first row read after attaching places the current cell
    bool reading = false;  // a call that fetches is running
    RowPlace saved;        // where the fetch cursor is put back after a detour
    // The first of the rows that a lowered count took off the screen, which are read again once the count reaches them.
    std::optional<int> forgottenFrom;
};

// Moving the data source's current row.
struct NavigationState {
    std::optional<int> moveTarget;  // the row that an own cursor is moving to, where its bookmark does not tell
    CellPosition pendingTarget;     // the cell to enter once the row move has gone through the data source
    bool currentRowDeleted = false;
    // The slots were not read again after a deletion: they still show the deleted row, and number the rows below it
    // one too far.
    bool deletedRowShown = false;
    std::vector<Bookmark> otherDeletedShown;  // rows deleted by another client that the slots still show
    bool seekPositioned = false;
    bool sourceMove = false;  // the data source moved by itself
    bool noScrollOnMove = false;
    bool keepPreviousBookmark = false;
    Bookmark previousBookmark;
};

// RowColChange is fired from a posted message, once for a burst of moves.
struct RowColChangeState {
    bool enabled = true;
    bool pending = false;
    bool keepLastRow = false;
    bool lastCancelled = false;  // the answer of the last BeforeRowColChange
    Bookmark lastRow;
    CellPosition lastCell;
};

// Changing the current row's data. The `own` flags keep the engine from reacting to its own cursor calls.
struct RowEditState {
    bool adding = false;
    bool accepting = false;  // the editor's text is being accepted into its cell
    bool committingRow = false;
    bool ownUpdate = false;
    bool ownAdd = false;
    bool ownCancel = false;
    bool ownRemoval = false;
    int changedSlot = -1;           // of a row whose data changed while it was edited
    unsigned givenUp = 0;           // how often an edit was given up, so that a caller can tell that a handler did it
    bool keptAcrossLayout = false;  // a change of the layout keeps the row's edit and so its texts
    // While BeforeColUpdate runs, the column whose text is being accepted reads the editor's text; what it held.
    struct HeldText {
        const CQVColumn* column = nullptr;
        std::string text;
    } heldWhileAccepting;
};

struct EditorState {
    bool internalText = false;  // the engine is setting the text, which is no edit
    bool reconfiguring = false;
    bool reverting = false;
    bool killFocusRunning = false;
    bool reloadPending = false;
    bool fresh = true;  // no key or press has come since the window was created
    bool checkBoxCell = false;
    bool holdsLeftRow = false;  // the grid has moved to another row, while the editor still holds the old one
    // The grid has left a new row that it wrote for another row, while the editor still holds what was typed into it,
    // until it is made anew.
    bool holdsWrittenRow = false;
    unsigned changeCount = 0;  // how often the change reaction has been called
};

struct FocusState {
    bool shown = false;
    bool parking = false;      // on the hidden in-cell combo box, during a change of cell
    bool handingOver = false;  // to the in-cell combo box, for its list
    bool ignoreLoss = false;
    bool leftControl = false;
    bool cameByClick = false;
    bool firstCellPlaced = false;  // by the first fetch: the next gain of the focus selects its text
};

struct KeyboardState {
    bool firstKey = false;
    bool spaceTogglePending = false;
    // The check box that the Space key holds down.
    CellPosition pressedCell;
    int pressedRow = -1;
    bool tabLeaving = false;
    bool tabPosted = false;
    bool shiftTabPosted = false;
};

inline constexpr int kSplitterLineWidth = 2;

// Outside every button.
inline constexpr POINT kNoPoint{-1, -1};

// The part of the grid that lies under the pointer. A group's own parts have no column.
struct MouseZone {
    enum class Kind {
        Nothing,
        Dead,
        Sizer,
        RowSizer,
        Splitter,
        SwapButton,
        Heading,
        RecordSelector,
        DragEdge,
        CellButton,
        Cell
    };

    Kind kind = Kind::Nothing;
    ScreenCell place{};
};

// At most one mode is active. Feedback is drawn by inversion at the stored place; 0 means that none is drawn.
struct MouseState {
    struct Sizing {
        bool IsActive() const { return target.HasGroup() || slot >= 0; }

        CellPosition target;
        int slot = -1;
        POINT line{};
        int lowest = 0;
        int highest = 0;
    };
    struct Moving {
        static constexpr int kDeadZone = 8;

        // A group moves sideways only.
        bool HasLeftDeadZone(POINT point) const {
            return std::abs(point.x - press.x) > kDeadZone ||
                   (source.HasColumn() && std::abs(point.y - press.y) > kDeadZone);
        }

        CellPosition source;
        POINT press{};
        POINT frame{};
    };

    Sizing sizing;
    int splitterLine = 0;
    Moving moving;
    CellPosition headingClick;
    bool tracking = false;  // selecting rows by dragging
    Bookmark selectionStart;
    bool checkBoxPress = false;
    CellPosition pressedButton;
    bool buttonDoubleClicked = false;  // the pressed button's press was the second of a double click
    bool inDoubleClick = false;        // while the second press of a double click is handled
    bool inButtonPress = false;
    bool autoRepeat = false;
    DWORD lastRepeatTime = 0;
};

// The in-cell combo box, which serves as value list and as swap list, and the linked drop-down control.
struct CellListState {
    bool valueListMode = false;
    bool comboDroppedDown = false;
    int comboGroup = -1;
    int swapListGroup = -1;
    CellPosition swapSource;
    bool cancelled = false;
    bool closedByKey = false;
    bool skipNextPick = false;
    bool dropDownOpen = false;
    std::string textAtOpen;
};

// An engine that is itself the list of a combo or drop-down.
struct ListRole {
    WindowRef owner;  // receives the chosen row
    std::string dataFieldList;
    std::string dataFieldToDisplay;
};

struct SelectionState {
    CellPosition columnAnchor;
    int rowAnchor = -1;
};

struct HoverState {
    bool registered = false;
    int ticks = 0;
    ScreenCell cell;
};

struct DragState {
    bool started = false;  // this grid is the source of a running drag
    CellPosition source;
    int sourceRow = 0;
    bool overGrid = false;
    DWORD lastScrollTick = 0;
    int scrollSteps = 0;
};

// A cell whose text was moved away, with what it takes to undo that.
struct EmptiedCell {
    CellPosition cell;
    int row = 0;
    std::string text;
};

struct ScreenLayout {
    RECT headingBand{};
    RECT dataBand{};
    CQVArea headingCorner;
    CQVArea headingFiller;
    CQVArea scrollBarCorner;
    FontHolder styleSetFont;
    FontHolder headStyleSetFont;
    bool painted = false;  // the slots' bookmarks can be trusted
    bool inRecalc = false;
    bool keepRows = false;  // a layout that gives the same slots leaves their rows in them
    bool scrollBarsCreated = false;
};

struct HostState {
    bool eventsFrozen = false;
    bool freezeEventsCalled = false;
    int browserLevel = 0;
    bool inBrowser = false;
    bool loadingLayout = false;
    bool designerSession = false;
};

}  // namespace lattix
