// Text in global memory, as the clipboard and dragging carry it.
#pragma once

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace lattix {

struct GlobalDeleter {
    void operator()(HGLOBAL block) const { GlobalFree(block); }
};
using GlobalBlock = std::unique_ptr<void, GlobalDeleter>;

// Null without memory.
inline GlobalBlock MakeGlobalText(std::string_view text) {
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1));
    auto* characters = static_cast<char*>(block ? GlobalLock(block.get()) : nullptr);
    if (!characters) return nullptr;
    text.copy(characters, text.size());
    GlobalUnlock(block.get());
    return block;
}

// Another program may have left out the terminating zero.
inline std::optional<std::string> ReadGlobalText(HGLOBAL block) {
    const auto* characters = static_cast<const char*>(block ? GlobalLock(block) : nullptr);
    if (!characters) return std::nullopt;
    std::string text(characters, strnlen(characters, GlobalSize(block)));
    GlobalUnlock(block);
    return text;
}

}  // namespace lattix
