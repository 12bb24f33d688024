#include "platform/file.h"

#include <gtest/gtest.h>

namespace lattix::test {
namespace {

using Bytes = std::vector<uint8_t>;

class FileTest : public testing::Test {
protected:
    ~FileTest() override { RemoveFile(path_); }

    const TemporaryFile temporary_ = MakeTemporaryFile("ltx").value();
    const std::string& path_ = temporary_.path;
};

TEST_F(FileTest, OverwritesAndAppends) {
    ASSERT_FALSE(WriteWholeFile(path_, Bytes{9, 9, 9}));
    ASSERT_FALSE(WriteWholeFile(path_, Bytes{1}));
    File file;
    ASSERT_FALSE(file.Open(path_, File::Mode::Append));
    ASSERT_FALSE(file.Write("\2", 1));
    ASSERT_FALSE(file.Close());

    EXPECT_EQ(ReadWholeFile(MakeTemporaryFile("ltx", temporary_.number)->path).bytes, (Bytes{1, 2}));
}

TEST_F(FileTest, RefusalsHaveTheSystemsNumbers) {
    File writer;
    ASSERT_FALSE(writer.Open(path_, File::Mode::Overwrite));
    const std::pair<std::string, DWORD> cases[] = {
        {path_, ERROR_SHARING_VIOLATION},  {path_ + "x", ERROR_FILE_NOT_FOUND}, {path_ + "x/y", ERROR_PATH_NOT_FOUND},
        {path_ + "?", ERROR_INVALID_NAME}, {".", ERROR_ACCESS_DENIED},
    };
    for (const auto& [path, error] : cases) EXPECT_EQ(ReadWholeFile(path).error, error) << path;
}

}  // namespace
}  // namespace lattix::test
