// What belongs to one thread. A control works only on the thread that created it, so none of this needs a lock.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace lattix {

class QV_THREAD_STATE {
public:
    // The thread's one `Piece`, default-made on first use. Pieces outlive their thread and are destroyed at unload, on
    // whichever thread unloads the library, so their destructors may only free memory.
    template <class Piece>
    Piece& Get() {
        std::shared_ptr<void>& piece = pieces_[typeid(Piece)];
        if (!piece) piece = std::make_shared<Piece>();
        return *static_cast<Piece*>(piece.get());
    }

    // With these the bulk row reader steers the unbound cursors of its thread.
    bool bulkReadActive = false;  // skip the look-ahead that counts rows
    bool bulkFirstFetch = false;  // the next read starts at the host's first row

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> pieces_;
};

// The calling thread's record, made on first use.
QV_THREAD_STATE& QVGetThreadState();

// Destroys the records of all threads, when the library is unloaded.
void QVFreeThreadStates();

}  // namespace lattix
