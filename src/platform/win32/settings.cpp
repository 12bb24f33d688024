#include "platform/settings.h"

#include "platform/types.h"

namespace lattix {

bool SettingKeyExists(const std::string& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

std::optional<std::string> ReadSetting(const std::string& key) {
    char value[MAX_PATH + 1] = {};
    LONG size = MAX_PATH;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS) return std::nullopt;
    return value;
}

}  // namespace lattix
