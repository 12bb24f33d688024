// The two process-wide locks. Controls may live on several threads; no message is sent while either lock is held.
#pragma once

#include <mutex>

namespace lattix {

// Guards the list of per-thread records, the shared GDI cache and the owner of the in-cell combo hook.
inline std::recursive_mutex QVSharedLock;

// Guards the localised resource library and the mouse-wheel set-up.
inline std::recursive_mutex QVLibraryLock;

}  // namespace lattix
