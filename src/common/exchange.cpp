/*
 * Exchanges pictures and fonts with a property store in either direction. A font travels as the
 * bytes that its own `IPersistStream` writes, and a failure on either side shows up as no bytes or
 * no font rather than as an error.
 */
#include "common/exchange.h"

#include <vector>

#include "framework/font_holder.h"
#include "framework/picture_holder.h"
#include "platform/font.h"
#include "platform/stream.h"

namespace lattix {
namespace {

std::vector<uint8_t> FontToBytes(IFont* font) {
    const auto persistent = Query<IPersistStream>(font);
    const ComPtr<IStream> stream = CreateMemoryStream();
    // TRUE also clears the font's dirty flag once it is saved.
    if (!persistent || !stream || FAILED(persistent->Save(stream.Get(), TRUE))) return {};
    return StreamBytes(*stream);
}

ComPtr<IFont> FontFromBytes(std::span<const uint8_t> bytes) {
    // Loading goes into a new font, so damaged bytes cannot leave the holder's font half changed.
    ComPtr<IFont> font = CreateStandardFont();
    const auto persistent = Query<IPersistStream>(font);
    const ComPtr<IStream> stream = CreateMemoryStream(bytes);
    if (!persistent || !stream || FAILED(persistent->Load(stream.Get()))) return nullptr;
    return font;
}

}  // namespace

void QVExchangePicture(PropertyExchange& exchange, std::string_view name, PictureHolder& picture) {
    if (exchange.IsSaving() && picture.Type() == PICTYPE_NONE) picture.SetPicture(nullptr);
    exchange.Picture(name, picture);
    // Also makes good the null picture set above for saving, so the holder is usable again
    // afterwards.
    if (!picture.HasImage()) picture.CreateEmpty();
}

void QVExchangeFontBlob(PropertyExchange& exchange, std::string_view name, FontHolder& font) {
    std::vector<uint8_t> bytes;
    if (exchange.IsSaving()) bytes = FontToBytes(font.Font());
    exchange.Blob(name, bytes);
    if (exchange.IsSaving() || bytes.empty()) return;
    if (ComPtr<IFont> loaded = FontFromBytes(bytes)) font.SetFont(std::move(loaded));
}

}  // namespace lattix
