// The settings that the setup program leaves under the product's registry key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lattix {

inline constexpr char kLocalizeSetting[] = "Localize32";
inline constexpr char kInstallDirSetting[] = "InstallDir";
inline constexpr char kHelpFileDirSetting[] = "HelpFileDir";

// When there is no such setting, `whyMissing` receives a message for the user.
std::optional<std::string> QVReadProductRegValue(std::string_view name, std::string* whyMissing = nullptr);

}  // namespace lattix
