// The library's own ways of exchanging pictures and fonts.
#pragma once

#include <string_view>

#include "framework/property_exchange.h"

namespace lattix {

// An empty picture is saved as none, and afterwards the holder always has a picture object, if only an empty one.
void QVExchangePicture(PropertyExchange& exchange, std::string_view name, PictureHolder& picture);

// The font as a blob of its own persistent data. Where that is absent or damaged the holder keeps its font.
void QVExchangeFontBlob(PropertyExchange& exchange, std::string_view name, FontHolder& font);

}  // namespace lattix
