/*
 * Lets several users of one source cursor keep a current row and bindings each while they share a
 * single clone of it. QVCreateCursorProxy looks up or makes the thread's CQVSharedCursor for the
 * source and wraps it in a new CQVCursorProxy. Before a fetch the proxy brings its bindings and
 * row to the clone where they differ, and afterwards takes the clone's bookmark as its own. The
 * shared cursor remembers what it last sent and read, so code that moves or binds the clone has to
 * go through it. The thread's list holds weak pointers; the proxies own the shared cursor.
 */
#include "data/cursor_proxy.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "common/thread_state.h"
#include "data/binding_set.h"
#include "data/cursor_calls.h"
#include "framework/automation_error.h"

namespace lattix {
namespace {

// Null stands for no bindings.
using SharedBindings = std::shared_ptr<const CQVBindingSet>;

// One clone of a source cursor, with what is known of its position and bindings so that neither is sent twice.
class CQVSharedCursor {
public:
    CQVSharedCursor(ICursorMove& source, ComPtr<ICursorScroll> clone) : source_(&source) { Adopt(std::move(clone)); }

    bool IsFor(const ICursorMove& source) const { return source_ == &source; }
    // Returned by value, so the caller's temporary holds the clone until its call is over, even if
    // a handler leads to `Adopt` meanwhile.
    ComPtr<ICursorScroll> Clone() const { return clone_; }
    ComPtr<ICursorFind> Finder() const { return finder_; }

    // Also swaps the clone under existing proxies. Forgetting the applied bindings makes each of
    // them send its own again with its next fetch, and a new clone counts as having none.
    void Adopt(ComPtr<ICursorScroll> clone) {
        clone_ = std::move(clone);
        finder_ = Query<ICursorFind>(clone_);
        applied_.reset();
        isBare_ = true;
        ReadBookmark();
    }

    bool StandsOn(const Bookmark& bookmark) const { return bookmark == bookmark_; }

    const Bookmark& ReadBookmark() {
        // After a failure the bookmark is empty, equal to no real one, so the next `Align` moves
        // the clone.
        bookmark_ = CurrentBookmark(*Clone()).value_or(Bookmark());
        return bookmark_;
    }

    // Proxies with equal bindings share one set.
    SharedBindings GetBindingSet(CQVBindingSet wanted) {
        std::erase_if(sets_, [](const auto& set) { return set.expired(); });
        for (const auto& set : sets_) {
            if (SharedBindings known = set.lock(); *known == wanted) return known;
        }
        auto set = std::make_shared<const CQVBindingSet>(std::move(wanted));
        sets_.push_back(set);
        return set;
    }

    HRESULT Apply(SharedBindings set) {
        // Equal sets are one object, so comparing pointers is enough: two proxies with equal
        // bindings can take turns without sending any.
        if (set ? applied_.lock() == set : isBare_) return S_OK;

        // Forgotten before the call, so that after a failure the bindings count as unknown and the
        // next `Apply` sends them again.
        applied_.reset();
        isBare_ = false;
        const HRESULT result = set ? set->ApplyTo(*Clone()) : CQVBindingSet().ApplyTo(*Clone());
        if (FAILED(result)) return result;
        applied_ = set;
        isBare_ = !set;
        return S_OK;
    }

private:
    // The reference keeps the source's address from being reused, which `IsFor` relies on.
    ComPtr<ICursorMove> source_;
    ComPtr<ICursorScroll> clone_;
    ComPtr<ICursorFind> finder_;
    Bookmark bookmark_;
    std::vector<std::weak_ptr<const CQVBindingSet>> sets_;
    // With neither of these two, the clone's bindings are unknown.
    std::weak_ptr<const CQVBindingSet> applied_;
    bool isBare_ = true;
};

// Each lives as long as one of its proxies.
struct ThreadSharedCursors {
    std::vector<std::weak_ptr<CQVSharedCursor>> cursors;
};

std::shared_ptr<CQVSharedCursor> QVFindSharedCursor(const ICursorMove& source) {
    auto& cursors = QVGetThreadState().Get<ThreadSharedCursors>().cursors;
    std::erase_if(cursors, [](const auto& cursor) { return cursor.expired(); });
    for (const auto& cursor : cursors) {
        if (auto shared = cursor.lock(); shared->IsFor(source)) return shared;
    }
    return nullptr;
}

class CQVCursorProxy final : public ComObject<ICursorScroll, ICursorFind> {
public:
    // A new proxy starts on the clone's row. The bookmark is read through the member, as the
    // parameter has been moved from, so `shared_` has to stay declared before `bookmark_`.
    explicit CQVCursorProxy(std::shared_ptr<CQVSharedCursor> shared)
        : shared_(std::move(shared)), bookmark_(shared_->ReadBookmark()) {}

    HRESULT STDMETHODCALLTYPE GetColumnsCursor(REFIID iid, void** columns, ULONG* rowCount) override {
        return shared_->Clone()->GetColumnsCursor(iid, columns, rowCount);
    }

    HRESULT STDMETHODCALLTYPE SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength,
                                          DWORD flags) override {
        // The old set is let go of last, so that setting it again does not send it again.
        const SharedBindings old = std::exchange(bindings_, nullptr);
        // Nothing is sent yet; `OnClone` does that with the first call that needs bindings. A
        // count of 0, or a failure to make the set, leaves the proxy with none.
        return CatchAsResult([&] {
            if (count != 0)
                bindings_ = shared_->GetBindingSet(CQVBindingSet::Create(count, bindings, rowLength, flags));
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* rowLength) override {
        if (bindings_) return bindings_->GetBindings(count, bindings, rowLength);
        if (count) *count = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetNextRows(int64_t rowsToSkip, DBFETCHROWS* fetch) override {
        return OnClone(true, fetch, [&] {
            // The fetch starts from the clone's row, which another proxy may have changed.
            Align(bookmark_);
            return shared_->Clone()->GetNextRows(rowsToSkip, fetch);
        });
    }

    HRESULT STDMETHODCALLTYPE Requery() override { return shared_->Clone()->Requery(); }

    HRESULT STDMETHODCALLTYPE Move(ULONG length, const void* bookmark, int64_t offset, DBFETCHROWS* fetch) override {
        Bookmark target = QVCopyBookmark(length, bookmark);
        // Current means the proxy's row, not the clone's: with the proxy on row 5 and the clone on
        // row 9, an offset of 1 leads to row 6.
        if (target == AsBookmark(StandardBookmark::Current)) target = bookmark_;
        return OnClone(fetch != nullptr, fetch, [&] {
            if (offset == 0 && !fetch) return Align(target);
            return shared_->Clone()->Move(target.Size(), target.Data(), offset, fetch);
        });
    }

    HRESULT STDMETHODCALLTYPE GetBookmark(const DBCOLUMNID*, ULONG, ULONG* length, void* bookmark) override {
        return HandOutBookmark(bookmark_, length, bookmark);
    }

    HRESULT STDMETHODCALLTYPE Clone(DWORD, REFIID, void** clone) override {
        *clone = nullptr;
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE Scroll(ULONG numerator, ULONG denominator, DBFETCHROWS* fetch) override {
        return OnClone(true, fetch, [&] {
            Align(bookmark_);
            return shared_->Clone()->Scroll(numerator, denominator, fetch);
        });
    }

    HRESULT STDMETHODCALLTYPE GetApproximatePosition(ULONG length, const void* bookmark, ULONG* numerator,
                                                     ULONG* denominator) override {
        return shared_->Clone()->GetApproximatePosition(length, bookmark, numerator, denominator);
    }

    HRESULT STDMETHODCALLTYPE GetApproximateCount(int64_t* count, DWORD* fullyPopulated) override {
        return shared_->Clone()->GetApproximateCount(count, fullyPopulated);
    }

    HRESULT STDMETHODCALLTYPE FindByValues(ULONG length, const void* bookmark, DWORD flags, ULONG count,
                                           const DBCOLUMNID* columns, const VARIANT* values, const SeekFlag* seekFlags,
                                           DBFETCHROWS* fetch) override {
        return OnClone(fetch != nullptr, fetch, [&] {
            Align(bookmark_);
            const ComPtr<ICursorFind> finder = shared_->Finder();
            // The clone can have been replaced by one without a find interface after this one was
            // handed out.
            if (!finder) return E_NOINTERFACE;
            return finder->FindByValues(length, bookmark, flags, count, columns, values, seekFlags, fetch);
        });
    }

private:
    IUnknown* FindInterface(REFIID iid) override {
        // The class itself implements the interface, so it has to be hidden when the clone cannot
        // search.
        if (iid == ICursorFind::kIid && !shared_->Finder()) return nullptr;
        return ComObject::FindInterface(iid);
    }

    // Makes a call that moves the clone. The proxy then stands wherever the clone ended, even after a failure.
    template <class Call>
    HRESULT OnClone(bool needsBindings, DBFETCHROWS* fetch, Call&& call) {
        // The call can run host code that releases the proxy, whose `bookmark_` is written
        // afterwards.
        const ComPtr<CQVCursorProxy> self = this;
        if (const HRESULT bound = needsBindings ? shared_->Apply(bindings_) : S_OK; FAILED(bound)) {
            if (fetch) fetch->cRowsReturned = 0;
            return bound;
        }
        const HRESULT result = call();
        bookmark_ = shared_->ReadBookmark();
        return result;
    }

    HRESULT Align(const Bookmark& target) {
        return shared_->StandsOn(target) ? S_OK : MoveCursor(*shared_->Clone(), target);
    }

    std::shared_ptr<CQVSharedCursor> shared_;
    Bookmark bookmark_;
    SharedBindings bindings_;
};

}  // namespace

ComPtr<ICursorScroll> QVCreateCursorProxy(ICursorMove& source, Reclone reclone) {
    std::shared_ptr<CQVSharedCursor> shared = QVFindSharedCursor(source);
    if (!shared || reclone == Reclone::Yes) {
        // Made before anything is changed, so a failed clone leaves the existing shared cursor and
        // its proxies as they were.
        ComPtr<ICursorScroll> clone = CloneCursor(source, CloneSource::KeepsAnnouncing);
        if (!clone) return nullptr;
        if (shared) {
            shared->Adopt(std::move(clone));
        } else {
            shared = std::make_shared<CQVSharedCursor>(source, std::move(clone));
            QVGetThreadState().Get<ThreadSharedCursors>().cursors.push_back(shared);
        }
    }
    return MakeCom<CQVCursorProxy>(std::move(shared));
}

}  // namespace lattix
