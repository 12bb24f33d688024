// Installed settings: keys below HKEY_CLASSES_ROOT, named by paths with backslashes.
#pragma once

#include <optional>
#include <string>

namespace lattix {

bool SettingKeyExists(const std::string& key);
// The key's unnamed text value. Nothing when the key is missing or the text is longer than a path can be.
std::optional<std::string> ReadSetting(const std::string& key);

}  // namespace lattix
