// The selected rows and, in the same object, the host's SelBookmarks collection.
#pragma once

#include <deque>
#include <unordered_set>

#include "common/bookmark.h"
#include "framework/automation.h"
#include "model/layout_host.h"

namespace lattix {

class CQVGridEngine;

// Bookmarks in the order of their selection, each once; the empty one stands for a row that is being added. Testing
// and adding take constant time. Once the control is gone the collection is empty, and adds and removes nothing.
class CQVSelBookmarks final : public AutomationObject {
public:
    using List = std::deque<Bookmark>;

    explicit CQVSelBookmarks(LayoutLink link);

    static const DispatchTable& Members();
    const DispatchTable& Table() const override { return Members(); }

    int GetSize() const { return link_.IsGone() ? 0 : static_cast<int>(order_.size()); }
    bool IsEmpty() const { return GetSize() == 0; }
    bool Contains(const Bookmark& bookmark) const { return members_.contains(bookmark); }
    // Empty out of range.
    Bookmark GetAt(int index) const { return HasIndex(index) ? order_[index] : Bookmark(); }
    // By number; Empty for any other index.
    Variant _Item(const VARIANT& index) const;

    // These leave the marks on screen to the caller.
    void AddBookmark(const Bookmark& bookmark);
    // A copy, to be walked while host code runs.
    List SaveSelection() const { return order_; }
    // A copy to be put back when the host cancels a change. Nothing is put back once the engine has let go of the
    // source whose rows it names, as a handler may make it do meanwhile.
    struct Saved {
        List rows;
        unsigned source = 0;
    };
    Saved SaveForCancel() const { return {order_, source_}; }
    void RestoreSelection(Saved saved);
    // The bookmarks selected until now name rows of a source that the engine has let go.
    void ForgetSource() { ++source_; }

    // These bring the marks up to date, without updating the window.
    void RemoveBookmark(const Bookmark& bookmark);
    void RemoveAll();

private:
    ~CQVSelBookmarks() override = default;

    bool HasIndex(int index) const { return index >= 0 && index < GetSize(); }
    // Null once the control is gone.
    CQVGridEngine* Engine() const;
    void UpdateMarks() const;
    void Assign(List rows);
    void Erase(List::const_iterator entry);
    Variant ToVariant(const Bookmark& bookmark) const;

    void Add(const VARIANT& value);
    void Remove(const VARIANT& index);
    ComPtr<IUnknown> _NewEnum() const;

    LayoutLink link_;
    List order_;
    std::unordered_set<Bookmark> members_;
    unsigned source_ = 0;  // counts the sources let go
};

}  // namespace lattix
