#include <gtest/gtest.h>

#include "platform/types.h"

namespace lattix::test {
namespace {

// Every container has OLE running on its thread, and dragging needs it.
class OleEnvironment : public testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override { OleUninitialize(); }
};

[[maybe_unused]] const testing::Environment* const kOle = testing::AddGlobalTestEnvironment(new OleEnvironment);

}  // namespace
}  // namespace lattix::test
