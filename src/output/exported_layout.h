// The groups and columns of an export, in its order.
#pragma once

#include <vector>

#include "model/groups.h"

namespace lattix {

struct ExportedGroup {
    ComPtr<CQVGroup> group;
    CQVGroups::ColumnList columns;
};

// Hidden columns are left out unless the flags ask for them, and so is a group without a column.
std::vector<ExportedGroup> ExportedGroups(const CQVGroups& groups, ExportFlags flags);

// How the columns of several levels share the cells of an HTML table. Every column edge of a group cuts it into
// segments, and a column spans the segments that it covers.
class SpanLayout {
public:
    // With one level, all columns of a group count as side by side.
    SpanLayout(const std::vector<ExportedGroup>& groups, int levels);

    int GetCellSpan(const CQVColumn& column) const { return SpanOf(&column); }
    int GetCellSpan(const CQVGroup& group) const { return SpanOf(&group); }
    int GetTotalSpan() const { return static_cast<int>(segments_.size()); }
    // In pixels, over all groups.
    const std::vector<int>& SegmentWidths() const { return segments_; }

private:
    void AddGroup(const ExportedGroup& exported, int levels);
    int SpanOf(const AutomationObject* object) const;

    std::unordered_map<const AutomationObject*, int> spans_;
    std::vector<int> segments_;
};

}  // namespace lattix
