#include "common/product_settings.h"

#include "common/errors.h"
#include "platform/settings.h"
#include "resources/product.h"

namespace lattix {
namespace {

std::string VersionDigits() {
    std::string digits = std::to_string(kMajorVersion);
    if (kMinorVersion > 0) digits += "." + std::to_string(kMinorVersion);
    return digits;
}

std::string ProductKey() {
    return std::string(kProductKeyName) + "\\Version" + VersionDigits();
}

std::string WhyMissing(std::string_view name) {
    if (!SettingKeyExists(ProductKey())) return QVLoadString(MessageId::ProductNotInstalled);
    return QVLoadMessage(MessageId::ProductSettingNotFound, {VersionDigits(), kProductKeyName, name});
}

}  // namespace

std::optional<std::string> QVReadProductRegValue(std::string_view name, std::string* whyMissing) {
    std::optional<std::string> value = ReadSetting(ProductKey() + "\\" + std::string(name));
    if (!value && whyMissing) *whyMissing = WhyMissing(name);
    return value;
}

}  // namespace lattix
