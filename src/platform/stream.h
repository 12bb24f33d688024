// Streams in memory, and persistent objects as bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/com.h"

namespace lattix {

// Holds a copy of the bytes, stands at their start and grows as it is written.
ComPtr<IStream> CreateMemoryStream(std::span<const uint8_t> bytes = {});
// All that the stream holds. Leaves it at its end.
std::vector<uint8_t> StreamBytes(IStream& stream);
// Nothing for a stream that cannot seek.
std::optional<uint64_t> BytesLeft(IStream& stream);

// Fewer bytes than asked for are a failure.
HRESULT ReadExactly(IStream& stream, void* bytes, size_t count);
// Nothing when the stream is cut short. Memory is taken only as bytes arrive, so `count` may be untrusted.
std::optional<std::vector<uint8_t>> ReadBytes(IStream& stream, size_t count);
HRESULT WriteExactly(IStream& stream, const void* bytes, size_t count);

// Writes the object's class id and then its own data. E_NOINTERFACE, with nothing written, when it has no
// IPersistStream.
HRESULT SaveObject(IUnknown* object, IStream& stream);
// Reads what `SaveObject` wrote. Stored data must not choose what code runs, so any class but the standard font and
// the standard picture gives null, as damaged data does.
ComPtr<IDispatch> LoadFontOrPicture(IStream& stream);

}  // namespace lattix
