#include "engine/sel_bookmarks.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/enumerator.h"
#include "common/errors.h"
#include "common/variants.h"
#include "engine/grid_engine.h"
#include "framework/control.h"

namespace lattix {

CQVSelBookmarks::CQVSelBookmarks(LayoutLink link) : link_(std::move(link)) {}

const DispatchTable& CQVSelBookmarks::Members() {
    using Self = CQVSelBookmarks;
    // clang-format off
    static const DispatchTable table(kIidSelBookmarks, {
        ReadOnly(1, "Count", &Self::GetSize, "Number of selected rows."),
        Method(2, "_Item", &Self::_Item, {"Index"}, "The bookmark of one selected row."),
        Method(3, "Add", &Self::Add, {"Bookmark"}, "Selects a row."),
        Method(4, "Remove", &Self::Remove, {"Index"}, "Deselects a row."),
        Method(5, "RemoveAll", &Self::RemoveAll, "Deselects every row."),
        Method(DISPID_NEWENUM, "_NewEnum", &Self::_NewEnum, "Enumerates the bookmarks of the selected rows."),
        ReadOnly(DISPID_VALUE, "Item", &Self::_Item, {"Index"}, "The bookmark of one selected row."),
    });
    // clang-format on
    return table;
}

CQVGridEngine* CQVSelBookmarks::Engine() const {
    return static_cast<CQVGridEngine*>(link_.GetEngine());
}

void CQVSelBookmarks::UpdateMarks() const {
    if (CQVGridEngine* engine = Engine()) engine->UpdateSelectedRowMarks(true);
}

Variant CQVSelBookmarks::ToVariant(const Bookmark& bookmark) const {
    return QVBookmarkToVariant(bookmark, link_.Settings().GetBookmarkType());
}

Variant CQVSelBookmarks::_Item(const VARIANT& index) const {
    const auto number = index.vt == VT_R4 || index.vt == VT_R8 ? ToInt(index) : IntegerOf(index);
    return number && HasIndex(*number) ? ToVariant(order_[*number]) : Variant();
}

void CQVSelBookmarks::AddBookmark(const Bookmark& bookmark) {
    if (members_.insert(bookmark).second) order_.push_back(bookmark);
}

void CQVSelBookmarks::RestoreSelection(Saved saved) {
    Assign(saved.source == source_ ? std::move(saved.rows) : List());
}

void CQVSelBookmarks::Assign(List rows) {
    members_ = std::unordered_set<Bookmark>(rows.begin(), rows.end(), rows.size());
    order_ = std::move(rows);
}

void CQVSelBookmarks::Erase(List::const_iterator entry) {
    members_.erase(*entry);
    order_.erase(entry);
    UpdateMarks();
}

void CQVSelBookmarks::RemoveBookmark(const Bookmark& bookmark) {
    if (Contains(bookmark)) Erase(std::ranges::find(order_, bookmark));
}

void CQVSelBookmarks::RemoveAll() {
    // Clearing would keep the table at its largest size, and wipe all of it every time.
    Assign({});
    UpdateMarks();
}

// Only a row's bookmark means anything in the selection. Asking the source can run host code, which may release the
// control, so the control is held meanwhile.
void CQVSelBookmarks::Add(const VARIANT& value) {
    const Bookmark bookmark = QVBookmarkFromVariant(value);
    const ComPtr<Control> control = link_.GetControl();
    if (bookmark.IsEmpty() || !Engine()) return;
    const bool namesRow = Engine()->NamesRow(bookmark);
    CQVGridEngine* engine = Engine();
    if (!engine) return;
    if (!namesRow) QVRaiseError(MessageId::InvalidPropertyValue);
    if (!engine->CanSelectRows()) return;
    engine->ClearColumnSelection(false);
    AddBookmark(bookmark);
    UpdateMarks();
}

void CQVSelBookmarks::Remove(const VARIANT& index) {
    const int number = IntegerOf(index).value_or(-1);
    if (HasIndex(number)) Erase(order_.begin() + number);
}

ComPtr<IUnknown> CQVSelBookmarks::_NewEnum() const {
    if (link_.IsGone()) return nullptr;
    std::vector<Variant> items;
    items.reserve(order_.size());
    for (const Bookmark& bookmark : order_) items.push_back(ToVariant(bookmark));
    return CQVEnumVariant::Create(std::move(items));
}

}  // namespace lattix
