/*
 * Wraps the registry calls for reading, writing and deleting keys. A RegistryKey is opened for
 * reading only, so writing and deleting go by parent and path instead. An unopened key has a null
 * handle, on which the reads simply find nothing.
 */
#include "framework/win32/registry.h"

#include <objbase.h>

#include <array>

namespace lattix {
namespace {

constexpr int kLongestKeyName = 255;
// 32 hexadecimal digits, 4 hyphens and 2 braces.
constexpr int kGuidTextLength = 38;

}  // namespace

RegistryKey::RegistryKey(HKEY parent, const std::string& path, REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ | view, &key) == ERROR_SUCCESS) key_.reset(key);
}

std::vector<std::string> RegistryKey::SubkeyNames() const {
    std::vector<std::string> names;
    std::array<char, kLongestKeyName + 1> name;
    // The number of names found so far is the next index. Any failure ends the list, not just its
    // end.
    while (RegEnumKeyA(Handle(), names.size(), name.data(), name.size()) == ERROR_SUCCESS) {
        names.emplace_back(name.data());
    }
    return names;
}

bool RegistryKey::HasSubkey(const std::string& path) const {
    return static_cast<bool>(RegistryKey(Handle(), path));
}

std::optional<std::string> RegistryKey::Text(const char* valueName) const {
    std::array<char, MAX_PATH * 2> text;
    DWORD size = text.size();
    // Only REG_SZ is accepted, and a text that does not fit the buffer with its terminator counts
    // as absent.
    if (RegGetValueA(Handle(), nullptr, valueName, RRF_RT_REG_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return text.data();
}

bool WriteRegistryText(HKEY parent, const std::string& path, const std::string& text, const char* valueName) {
    // The size of a REG_SZ value includes the terminating null.
    return RegSetKeyValueA(parent, path.c_str(), valueName, REG_SZ, text.c_str(), text.size() + 1) == ERROR_SUCCESS;
}

LSTATUS QVRegDeleteKeyTree(HKEY parent, const std::string& name, REGSAM view) {
    // A key that cannot be opened lists nothing, and deleting it then tells why.
    const RegistryKey key(parent, name, view);
    // Windows refuses to delete a key that has subkeys, so these go first. Their names are all
    // collected beforehand, because deleting during the enumeration would shift the indexes.
    for (const std::string& subkey : key.SubkeyNames()) {
        const LSTATUS result = QVRegDeleteKeyTree(key.Handle(), subkey, view);
        if (!QVRegResultIsOk(result)) return result;
    }
    return RegDeleteKeyExA(parent, name.c_str(), view, 0);
}

bool QVRegResultIsOk(LSTATUS result) {
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND || result == ERROR_BADKEY;
}

std::string GuidText(const GUID& id) {
    std::array<OLECHAR, kGuidTextLength + 1> text{};
    StringFromGUID2(id, text.data(), text.size());
    // The text is plain ASCII, so narrowing loses nothing; the terminating null is left out.
    return {text.begin(), text.begin() + kGuidTextLength};
}

}  // namespace lattix
