/*
 * Reads and moves the current row that the consumers of a rowset share. A move is a Leave followed
 * by an Arrive, and a reading keeps no references of its own. Whether the position object counts
 * references is found out by comparing the counts around a second reading.
 */
#include "converter/row_position.h"

namespace lattix {

SharedPosition::SharedPosition(IRowPosition& position) : position_(&position) {
    ComPtr<IUnknown> rowset;
    Check(position.GetRowset(IID_IRowset, rowset.Put()));
    rowset_ = Require<IRowset>(rowset.Get());
    // Empty for a rowset without chapters, and ReferencesOnChapter then gives 0.
    chapters_ = Query<IChapteredRowset>(rowset_);
}

// A row position should hand out its handles with a reference each, but Wine's does not. Asking twice shows whether
// there is anything to give back.
SharedPosition::Reading SharedPosition::Read() const {
    Reading reading;
    const auto ask = [&] { Check(position_->GetRowPosition(&reading.chapter, &reading.row, &reading.flags)); };
    ask();
    const DBREFCOUNT onRow = ReferencesOnRow(reading.row);
    const DBREFCOUNT onChapter = ReferencesOnChapter(reading.chapter);
    ask();
    // A count that went from 2 to 3 shows that each reading leaves a reference, so the loop below
    // gives back two.
    const bool rowCounted = ReferencesOnRow(reading.row) > onRow;
    const bool chapterCounted = ReferencesOnChapter(reading.chapter) > onChapter;
    for (int asked = 0; asked < 2; ++asked) {
        if (rowCounted) rowset_->ReleaseRows(1, &reading.row, nullptr, nullptr, nullptr);
        if (chapterCounted) chapters_->ReleaseChapter(reading.chapter, nullptr);
    }
    return reading;
}

void SharedPosition::Arrive(HCHAPTER chapter, const Bookmark& place, HROW row) const {
    DBPOSITIONFLAGS flags = row == DB_NULL_HROW ? DBPOSITION_NOROW : DBPOSITION_OK;
    // The ends have flags of their own, which replace the one chosen by the handle.
    if (place == kBeginning) flags = DBPOSITION_BOF;
    if (place == kEnd) flags = DBPOSITION_EOF;
    position_->SetRowPosition(chapter, row, flags);
}

DBREFCOUNT SharedPosition::ReferencesOnRow(HROW row) const {
    DBREFCOUNT count = 0;
    // The count includes the reference added here, which cancels out as both sides of the
    // comparison have it.
    if (row == DB_NULL_HROW || FAILED(rowset_->AddRefRows(1, &row, &count, nullptr))) return 0;
    rowset_->ReleaseRows(1, &row, nullptr, nullptr, nullptr);
    return count;
}

DBREFCOUNT SharedPosition::ReferencesOnChapter(HCHAPTER chapter) const {
    DBREFCOUNT count = 0;
    if (chapter == DB_NULL_HCHAPTER || !chapters_ || FAILED(chapters_->AddRefChapter(chapter, &count))) return 0;
    chapters_->ReleaseChapter(chapter, nullptr);
    return count;
}

}  // namespace lattix
