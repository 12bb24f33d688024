// The state that the three controls keep beside their engine, in one small record for each concern.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/data_source.h"
#include "data/value_cache.h"
#include "platform/variant.h"
#include "platform/window.h"
#include "resources/enumerations.h"

namespace lattix {

class RowStore;
struct FieldMarks;

// The words that FieldDelimiter and FieldSeparator hold in place of a character.
inline constexpr char kNoDelimiter[] = "(None)";
inline constexpr char kTabSeparator[] = "(Tab)";
inline constexpr char kSpaceSeparator[] = "(Space)";

inline constexpr int kMaxHeadLines = 10;

// The field names of the combo and the drop-down are in the engine's `ListRole`.
struct SharedProperties {
    DataMode dataMode = DataMode::Bound;
    BorderStyle borderStyle = BorderStyle::FixedSingle;
    bool recordSelectors = true;
    bool groupHeaders = true;
    bool columnHeaders = true;
    int groupHeadLines = 1;
    int headLines = 1;
    std::string fieldDelimiter = kNoDelimiter;
    std::string fieldSeparator = kTabSeparator;
    Variant tagVariant;
    // Cols and Rows as they were set at design time.
    int designCols = 0;
    int designRows = 0;
};

// The characters that FieldDelimiter and FieldSeparator stand for.
FieldMarks MarksOf(const SharedProperties& properties);

struct ControlLayout {
    bool ready = false;  // it has been calculated once
    bool columnsSetUp = false;
    bool painted = false;
    bool listShown = false;   // always in the grid; in the others while the list is dropped
    bool listSizing = false;  // the size of the list is being worked out, so the splitter stays where it is
    bool stale = false;       // the next paint lays the control out, even within the same bounds
    RECT bounds{};            // what it is laid out for: those of the last paint
    int recordSelectorWidth = 0;
};

struct InitColumnPropsState {
    enum class Stage { NotFired, DueAtPaint, Fired };

    Stage stage = Stage::NotFired;
    bool suppressed = false;
};

// What a request to bind names, where that is not the container's property.
inline constexpr DISPID kOwnCursorBinding = 0;
inline constexpr DISPID kDataSourceBinding = 5000;

struct BindingState {
    std::optional<DWORD> notificationCookie;
    bool addingItem = false;
    std::shared_ptr<RowStore> loadedRows;  // of AddItem mode, until its cursor is bound
    ValueCache valueCache;

    ComPtr<IDataSource> dataSource;
    std::string dataMember;
    ComPtr<IRowsetConverter> converter;  // made at its first use

    ColumnMetadata metadata;
    // The metadata came from the control that the layout designer works for, whose DataMode this was.
    bool metadataRestored = false;
    int16_t metadataMode = 0;
};

// What happened while the host handled a mouse event.
struct ClickState {
    bool cancelled = false;
    bool focusLost = false;
    bool releasing = false;  // the left button is going up, so the end of the capture cancels nothing
};

struct WheelState {
    bool present = false;
    WindowRef supportWindow;  // of a program that drives the wheel
    UINT askLines = 0;        // the message to which it answers the lines for a notch
    int accumulator = 0;      // the part of a notch that has not scrolled yet
};

struct PanningState {
    bool active = false;
    POINT origin{};  // on the screen
    DWORD lastHorizontalStep = 0;
};

}  // namespace lattix
