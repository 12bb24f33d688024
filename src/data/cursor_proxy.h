// Many readers of one source cursor share a single clone of it on each thread.
#pragma once

#include "data/cursor.h"
#include "platform/com.h"

namespace lattix {

// Yes replaces the shared clone by a fresh one; earlier proxies go on over it from their own rows.
enum class Reclone { No, Yes };

// A cursor with a position and bindings of its own, which starts where the shared clone stands. It has `ICursorFind`
// when the clone has, and cannot be cloned itself. An unbound source goes on announcing its changes. Null when the
// source cannot be cloned.
ComPtr<ICursorScroll> QVCreateCursorProxy(ICursorMove& source, Reclone reclone = Reclone::No);

}  // namespace lattix
