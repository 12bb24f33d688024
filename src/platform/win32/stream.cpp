#include "platform/stream.h"

#include <new>

namespace lattix {

ComPtr<IStream> CreateMemoryStream(std::span<const uint8_t> bytes) {
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())) ||
        FAILED(WriteExactly(*stream, bytes.data(), bytes.size()))) {
        throw std::bad_alloc();
    }
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    return stream;
}

}  // namespace lattix
