// Each stream is its path and its bytes, both after a length.
#include "platform/compound_file.h"

#include <algorithm>

#include "platform/stream.h"

namespace lattix {
namespace {

template <class Bytes>
void WriteCounted(IStream& file, const Bytes& bytes) {
    // The length goes out as four bytes in the machine's own order, so a path of 2 bytes with
    // contents of 3 takes 4 + 2 + 4 + 3 = 13.
    const auto length = static_cast<uint32_t>(bytes.size());
    WriteExactly(file, &length, sizeof length);
    WriteExactly(file, bytes.data(), length);
}

std::optional<std::vector<uint8_t>> ReadCounted(IStream& file) {
    uint32_t length = 0;
    if (FAILED(ReadExactly(file, &length, sizeof length))) return std::nullopt;
    return ReadBytes(file, length);
}

}  // namespace

std::vector<uint8_t> PackCompoundFile(const NamedStreams& streams) {
    const ComPtr<IStream> file = CreateMemoryStream();
    for (const auto& [path, bytes] : streams) {
        WriteCounted(*file, path);
        WriteCounted(*file, bytes);
    }
    return StreamBytes(*file);
}

std::optional<NamedStreams> UnpackCompoundFile(std::span<const uint8_t> bytes,
                                               std::initializer_list<std::string> wanted) {
    const ComPtr<IStream> file = CreateMemoryStream(bytes);
    NamedStreams streams;
    while (BytesLeft(*file) > 0u) {
        // The path comes before the contents, the order in which PackCompoundFile writes them. If
        // either is missing, the whole result is given up, including streams already read.
        const auto name = ReadCounted(*file);
        auto contents = ReadCounted(*file);
        if (!name || !contents) return std::nullopt;
        const std::string path(name->begin(), name->end());
        // An unwanted stream has still been read, since that is what moves the file on to the next
        // length.
        if (std::ranges::count(wanted, path)) streams[path] = std::move(*contents);
    }
    return streams;
}

}  // namespace lattix
