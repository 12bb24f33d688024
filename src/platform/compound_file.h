// Compound files as bytes: several named streams in one block.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lattix {

// By path. "Outer/Name" is the stream Name in the storage Outer.
using NamedStreams = std::map<std::string, std::vector<uint8_t>>;

// Empty when the file cannot be made.
std::vector<uint8_t> PackCompoundFile(const NamedStreams& streams);
// Those of the wanted streams that are there and whole. Nothing when the bytes are no compound file.
std::optional<NamedStreams> UnpackCompoundFile(std::span<const uint8_t> bytes,
                                               std::initializer_list<std::string> wanted);

}  // namespace lattix
