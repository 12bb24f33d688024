#include "common/errors.h"

#include <gtest/gtest.h>

namespace lattix::test {
namespace {

TEST(Errors, CarryTheirCodeAndFilledMessage) {
    try {
        QVRaiseError(MessageId::ParameterRequired, {"a number", "2"});
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.Code(), static_cast<HRESULT>(0x800A76C2));
        EXPECT_EQ(error.Description(), "Method requires a number in parameter 2");
    }
    EXPECT_NO_THROW(QVRaiseError(nullptr, MessageId::InvalidPropertyValue));
    EXPECT_EQ(QVLoadString(MessageId{1}), "");
}

TEST(Errors, EachPlaceholderIsFilledOnceAndInOrder) {
    EXPECT_EQ(QVFillPlaceholders("|2 then |1", {"a", "b"}), "b then a");
    EXPECT_EQ(QVFillPlaceholders("|1|1", {"x"}), "x|1");
    EXPECT_EQ(QVFillPlaceholders("|10", {"x"}), "x0");
    EXPECT_EQ(QVFillPlaceholders("|1 |2", {"|2", "y"}), "y |2");
    EXPECT_EQ(QVFillPlaceholders("|9 |:", {"1", "2", "3", "4", "5", "6", "7", "8", "nine", "ten"}), "nine |:");
}

}  // namespace
}  // namespace lattix::test
