#include "common/output_file.h"

#include <gtest/gtest.h>

#include "common/errors.h"

namespace lattix::test {
namespace {

class OutputFile : public testing::Test {
protected:
    void TearDown() override { RemoveFile(path_); }

    std::string Contents() const {
        const std::vector<uint8_t> bytes = ReadWholeFile(path_).bytes;
        return {bytes.begin(), bytes.end()};
    }

    std::string path_ = MakeTemporaryFile("out").value().path;
};

TEST_F(OutputFile, AppendsOnlyWhenAskedForThatAlone) {
    const std::pair<uint32_t, std::string> cases[] = {
        {0, "x"}, {0x200, "xx"}, {0x300, "x"}, {0x200, "xx"}, {0x100, "x"}};
    for (const auto& [flags, expected] : cases) {
        {
            CQVOutputFile file;
            ASSERT_EQ(file.Open(path_, flags), S_OK);
            EXPECT_EQ(file.Write("x"), S_OK);
        }
        EXPECT_EQ(Contents(), expected) << flags;
    }
}

TEST_F(OutputFile, CloseDropsWhatHasNotBeenFlushed) {
    CQVOutputFile file;
    for (const size_t size : {8096, 8097, 20000}) {
        ASSERT_EQ(file.Open(path_), S_OK);
        EXPECT_EQ(file.Write(std::string(size, 'x')), S_OK);
        EXPECT_EQ(file.Close(), S_OK);
        EXPECT_EQ(Contents().size(), (size - 1) / 8096 * 8096);
    }
}

TEST_F(OutputFile, RemembersHowItsOwnLastCallEnded) {
    CQVOutputFile file;
    EXPECT_EQ(file.Open(path_ + ".none/file.txt"), ErrorResult(MessageId::PathNotFound));
    EXPECT_EQ(file.Write(std::string(9000, 'x')), S_OK);
    EXPECT_EQ(file.GetErrorResult(), ErrorResult(MessageId::PathNotFound));

    EXPECT_EQ(file.Open(path_), S_OK);
    EXPECT_NE(ReadWholeFile(path_ + ".none").error, DWORD{ERROR_SUCCESS});
    EXPECT_EQ(file.GetErrorResult(), S_OK);
}

}  // namespace
}  // namespace lattix::test
