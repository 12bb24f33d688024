#pragma once

#include "converter/row_locator.h"

namespace lattix {

// The current row that the consumers of a rowset share.
class SharedPosition {
public:
    explicit SharedPosition(IRowPosition& position);

    IRowPosition& Object() const { return *position_; }
    IRowset& Rowset() const { return *rowset_; }

    // The handles last for as long as the position stays.
    struct Reading {
        HCHAPTER chapter = DB_NULL_HCHAPTER;
        HROW row = DB_NULL_HROW;
        DBPOSITIONFLAGS flags = DBPOSITION_NOROW;
    };
    Reading Read() const;

    // The first half of a move. False when another consumer refuses it.
    bool Leave() const { return position_->ClearRowPosition() == S_OK; }
    // The second half. The row is null unless the place is a row.
    void Arrive(HCHAPTER chapter, const Bookmark& place, HROW row) const;

private:
    DBREFCOUNT ReferencesOnRow(HROW row) const;
    DBREFCOUNT ReferencesOnChapter(HCHAPTER chapter) const;

    ComPtr<IRowPosition> position_;
    ComPtr<IRowset> rowset_;
    ComPtr<IChapteredRowset> chapters_;
};

}  // namespace lattix
