/*
 * Registers the masked edit's class before the first test and takes the registration back after
 * the last one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "masked_edit/masked_edit.h"
#include "platform/headless/class_table.h"

namespace lattix::test {
namespace {

// What registering the component's DLL does on Windows.
class MaskedEditEnvironment : public testing::Environment {
public:
    void SetUp() override {
        registration_.emplace(kClsidMaskedEdit, [] { return MakeCom<CQVMaskedEdit>(); });
    }
    void TearDown() override { registration_.reset(); }

private:
    std::optional<headless::ClassRegistration> registration_;
};

// The test framework takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] const testing::Environment* const kMaskedEdit =
    testing::AddGlobalTestEnvironment(new MaskedEditEnvironment);

}  // namespace
}  // namespace lattix::test
