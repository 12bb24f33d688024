#pragma once

namespace lattix {

// A column by where it is shown: its group's display position and its own position in that group. A column of -1 names
// the group itself.
struct CellPosition {
    int group = -1;
    int column = -1;

    constexpr bool HasGroup() const { return group >= 0; }
    constexpr bool HasColumn() const { return group >= 0 && column >= 0; }
    bool operator==(const CellPosition&) const = default;
};

inline constexpr CellPosition kNoCell;

// A data cell on screen.
struct ScreenCell {
    CellPosition position;
    int slot = -1;

    bool operator==(const ScreenCell&) const = default;
};

}  // namespace lattix
