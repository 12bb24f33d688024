// What is installed and set up on the headless system: only the settings that a test enters.
#include <algorithm>

#include "platform/headless/settings_table.h"
#include "platform/library.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace lattix {

// One map serves the whole process, and callers get a reference, so an entry added through it
// shows in the next lookup.
std::map<std::string, std::string>& headless::Settings() {
    static std::map<std::string, std::string> settings;
    return settings;
}

bool SettingKeyExists(const std::string& key) {
    return std::ranges::any_of(headless::Settings(), [&](const auto& setting) {
        // The added backslashes make only whole path parts match: with Software\App set, the keys
        // software and Software\App exist, but Soft does not.
        return StartsWithIgnoringCase(setting.first + '\\', key + '\\');
    });
}

std::optional<std::string> ReadSetting(const std::string& key) {
    for (const auto& [path, value] : headless::Settings()) {
        // The map orders by exact case, so each entry is compared in turn. A value of MAX_PATH
        // characters or more counts as absent.
        if (EqualsIgnoringCase(path, key) && value.size() < MAX_PATH) return value;
    }
    return std::nullopt;
}

bool UsesMetricMeasures() {
    return false;
}

HINSTANCE ModuleInstance() {
    return nullptr;
}

std::string ModulePath() {
    return {};
}

ResourceLibrary::ResourceLibrary(const std::string&) {}

ResourceLibrary::~ResourceLibrary() = default;

std::string ResourceLibrary::Text(int) const {
    return {};
}

}  // namespace lattix
