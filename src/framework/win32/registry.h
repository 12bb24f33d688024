#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lattix {

// 64-bit Windows keeps the class and interface keys of 32-bit and 64-bit programs apart.
constexpr bool kIs64Bit = sizeof(void*) == 8;
constexpr REGSAM kOwnView = 0;
constexpr REGSAM kOtherWidthView = kIs64Bit ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;

// An open key of the registry. One that could not be opened is false, and holds nothing.
class RegistryKey {
public:
    RegistryKey(HKEY parent, const std::string& path, REGSAM view = kOwnView);

    explicit operator bool() const { return key_ != nullptr; }
    HKEY Handle() const { return key_.get(); }

    std::vector<std::string> SubkeyNames() const;
    bool HasSubkey(const std::string& path) const;

    // The unnamed value when no name is given.
    std::optional<std::string> Text(const char* valueName = nullptr) const;

private:
    struct Closer {
        void operator()(HKEY key) const { RegCloseKey(key); }
    };

    std::unique_ptr<HKEY__, Closer> key_;
};

// Sets a text value, the unnamed one when no name is given, and creates the keys that lead to it.
bool WriteRegistryText(HKEY parent, const std::string& path, const std::string& text, const char* valueName = nullptr);

// Deletes a key with everything below it.
LSTATUS QVRegDeleteKeyTree(HKEY parent, const std::string& name, REGSAM view = kOwnView);

// Whether a deletion left the key gone, which includes its not having been there.
bool QVRegResultIsOk(LSTATUS result);

// An identifier as the registry spells it: upper case, in braces.
std::string GuidText(const GUID& id);

}  // namespace lattix
