#pragma once

#include "model/grid_settings.h"

namespace lattix {

// Makes the columns' values address one row while its event runs. The handler can cause other rows to be loaded, and
// addresses its own again afterwards.
class LoadingRowScope {
public:
    LoadingRowScope(CQVGridSettings& settings, int slot, const Bookmark& bookmark)
        : settings_(settings),
          outerSlot_(settings.GetLoadingRowSlot()),
          outerBookmark_(settings.GetLoadingRowBookmark()) {
        Address(slot, bookmark);
    }
    LoadingRowScope(const LoadingRowScope&) = delete;
    ~LoadingRowScope() { Address(outerSlot_, outerBookmark_); }

private:
    void Address(int slot, const Bookmark& bookmark) {
        settings_.SetLoadingRowSlot(slot);
        settings_.SetLoadingRowBookmark(bookmark);
    }

    CQVGridSettings& settings_;
    int outerSlot_;
    Bookmark outerBookmark_;
};

}  // namespace lattix
