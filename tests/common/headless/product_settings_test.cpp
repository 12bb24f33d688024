#include "common/product_settings.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "platform/headless/settings_table.h"

namespace lattix::test {
namespace {

class ProductSettings : public testing::Test {
protected:
    void TearDown() override {
        headless::Settings().clear();
        QVResetResourceLibrary();
    }
};

TEST_F(ProductSettings, AMissingKeyAndAMissingSettingAreToldApart) {
    std::string why;
    EXPECT_FALSE(QVReadProductRegValue(kInstallDirSetting, &why));
    EXPECT_EQ(why, "Product is not installed properly (must be installed using its setup program).");

    headless::Settings()["Quorvane.Lattix\\Version3\\InstallDir"] = "C:\\Lattix";
    EXPECT_EQ(QVReadProductRegValue(kInstallDirSetting), "C:\\Lattix");
    EXPECT_FALSE(QVReadProductRegValue(kLocalizeSetting, &why));
    EXPECT_EQ(why, "Version 3 of Quorvane.Lattix - Localize32 not found.");
}

TEST_F(ProductSettings, OurOwnTextsServeWhenTheResourceLibraryCannotBeLoaded) {
    headless::Settings()["Quorvane.Lattix\\Version3\\Localize32"] = "missing.dll";
    QVResetResourceLibrary();
    EXPECT_EQ(QVLoadString(MessageId::InvalidPropertyValue), "Invalid property value");
}

}  // namespace
}  // namespace lattix::test
