#include "controls/transfer_file.h"

#include <gtest/gtest.h>

namespace lattix::test {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(TransferFile, ItsNumberFollowsTheLastVOfThePath) {
    const std::pair<const char*, UINT> cases[] = {{"C:\\Temp\\~QV1A2.TMP", 418},
                                                  {"c:\\v.1\\~qv1a2.tmp", 418},
                                                  {"C:\\Temp\\other.tmp", 0},
                                                  {"C:\\V12\\other.tmp", 57876},
                                                  {"C:\\Vault\\~qv1a2.tmp", 61885},
                                                  {"C:\\my.dir\\~QV1A2", 0},
                                                  {"~QV1-2.TMP", 210},
                                                  {"~QVFFFF.TMP", 65535},
                                                  {"~QV10000", 1},
                                                  {"~QV7000FF.TMP", 255},
                                                  {"~QV.TMP", 0},
                                                  {"", 0}};
    for (const auto& [path, number] : cases) EXPECT_EQ(QVParseTempFileSuffix(path), number) << path;
}

TEST(TransferFile, IsReadOnlyWhenItIsWhole) {
    const Bytes whole = TransferFile{QV_DESIGNER_HEADER::For("path"), {1, 2, 3}}.Bytes();
    ASSERT_EQ(whole.size(), 363u);
    EXPECT_EQ(Bytes(whole.begin(), whole.begin() + 2), (Bytes{0x64, 0x01}));
    EXPECT_EQ(whole[0x60], 'p');
    EXPECT_EQ(TransferFile::Parse(whole)->data, (Bytes{1, 2, 3}));
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(TransferFile::Parse(Bytes(whole.begin(), whole.begin() + size))) << size;
    }
    EXPECT_FALSE(TransferFile::Parse(Bytes{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(TransferFile::Parse(Bytes{2, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7}));
}

TEST(TransferFile, MayHaveAShorterOrALongerHeader) {
    for (const int size : {2, 94, 96, 400}) {
        Bytes bytes(size, 'x');
        bytes[0] = static_cast<uint8_t>(size);
        bytes[1] = static_cast<uint8_t>(size >> 8);
        bytes.insert(bytes.end(), {1, 0, 0, 0, 7});
        const TransferFile file = TransferFile::Parse(bytes).value();
        EXPECT_EQ(file.data, Bytes{7});
        EXPECT_EQ(file.header.HasSpecialProps(), size > 94);
        EXPECT_EQ(file.header.Path().size(), size == 400 ? 260u : 0u);
    }
}

}  // namespace
}  // namespace lattix::test
