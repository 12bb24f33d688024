#include "support/win32/script.h"

#include <gtest/gtest.h>

#include "common/enumerator.h"
#include "common/errors.h"
#include "framework/automation.h"

namespace lattix::test {
namespace {

class Letters final : public AutomationObject {
public:
    const DispatchTable& Table() const override {
        static const DispatchTable table(IID_NULL, {Method(1, "Remove", &Letters::Remove, {"Index"}, ""),
                                                    ReadOnly(DISPID_NEWENUM, "_NewEnum", &Letters::NewEnum, "")});
        return table;
    }

private:
    void Remove(int index) { QVRaiseError(MessageId::ParameterIsInvalid, {std::to_string(index)}); }
    ComPtr<IUnknown> NewEnum() const { return CQVEnumVariant::Create({"a", "b", "c"}); }
};

Value ResultOf(const std::string& statements) {
    Script script({{"Subject", MakeCom<Letters>()}});
    script.Run("Dim Result\n" + statements);
    return script.Evaluate("Result");
}

TEST(Script, SeesTheNumberAndTextOfAnError) {
    EXPECT_EQ(ResultOf(R"(On Error Resume Next
                                                Subject.Remove 4
                                                Result = Err.Number & ": " & Err.Description)"),
              "30403: Parameter 4 is invalid");
}

TEST(Script, WalksACollection) {
    EXPECT_EQ(ResultOf("For Each letter In Subject\n Result = Result & letter\n Next"), "abc");
}

}  // namespace
}  // namespace lattix::test
