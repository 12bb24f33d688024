/*
 * Keeps the button measurements and shared bitmaps that painting needs, for as long as at least
 * one `GdiCacheReference` exists. The first reference builds the cache and the last one destroys
 * it. The accessors take no lock and throw `std::bad_optional_access` when there is no cache.
 */
#include "common/gdi_cache.h"

#include <optional>

#include "common/locks.h"
#include "platform/desktop.h"
#include "resources/bitmaps.h"

namespace lattix {
namespace {

struct GdiCache {
    int buttonWidth = desktop::Metric(SM_CXVSCROLL) - 1;
    int buttonHeight = desktop::Metric(SM_CYHSCROLL) + 1;
    Bitmap recordSelector = Bitmap::FromResource(kRecordSelectorBitmap);
    Bitmap button = Bitmap::FromResource(kButtonBitmap);
    Bitmap comboButton = Bitmap::FromResource(kComboButtonBitmap);
};

// Both change only under the lock. Whoever holds a reference reads the cache without it.
int references = 0;
std::optional<GdiCache> cache;

}  // namespace

// The colour is asked for on each call, so a change of system colours shows at once, unlike the
// cached measurements.
Brush QVBrushHighlight() {
    return Brush::Solid(desktop::SystemColor(COLOR_HIGHLIGHT));
}

Brush QVBrushScrollBar() {
    return Brush::Solid(desktop::SystemColor(COLOR_SCROLLBAR));
}

GdiCacheReference::GdiCacheReference() {
    const std::scoped_lock lock(QVSharedLock);
    // Filled before the count goes up: if this throws, the count is still right, as no destructor
    // will run for this object.
    if (references == 0) cache.emplace();
    ++references;
}

GdiCacheReference::~GdiCacheReference() {
    const std::scoped_lock lock(QVSharedLock);
    if (--references == 0) cache.reset();
}

int QVVScrollWidth() {
    return cache.value().buttonWidth;
}

int QVHScrollHeight() {
    return cache.value().buttonHeight;
}

// The handle belongs to the cache, so it must not be deleted or used after the last reference is
// gone.
HBITMAP QVBmpRecordSelector() {
    return cache.value().recordSelector.Handle();
}

HBITMAP QVBmpButton() {
    return cache.value().button.Handle();
}

HBITMAP QVBmpComboButton() {
    return cache.value().comboButton.Handle();
}

}  // namespace lattix
