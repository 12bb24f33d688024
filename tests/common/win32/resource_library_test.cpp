#include <gtest/gtest.h>

#include "common/errors.h"
#include "framework/win32/registry.h"
#include "platform/file.h"
#include "support/win32/library_file.h"

namespace lattix::test {
namespace {

// A copy of any library serves. Its string table is stored in blocks of 16 texts, each after its length.
bool WriteLibraryWithText(const std::string& path, MessageId message, const std::wstring& text) {
    constexpr int kBlockSize = 16;
    const int id = StringIdOf(message);
    std::wstring block(kBlockSize, L'\0');
    block[id % kBlockSize] = static_cast<wchar_t>(text.size());
    block.insert(id % kBlockSize + 1, text);

    if (!CopyFileA(LibraryPath().c_str(), path.c_str(), FALSE)) return false;
    const HANDLE update = BeginUpdateResourceA(path.c_str(), TRUE);
    return UpdateResourceA(update, RT_STRING, MAKEINTRESOURCEA(id / kBlockSize + 1), LANG_NEUTRAL, block.data(),
                           block.size() * sizeof(wchar_t)) &&
           EndUpdateResourceA(update, FALSE);
}

TEST(LocalisedTexts, ComeFromTheResourceLibraryWhereItHasThem) {
    const std::string setting = "Quorvane.Lattix\\Version3\\Localize32";
    const std::string path = MakeTemporaryFile("res").value().path;
    ASSERT_TRUE(WriteLibraryWithText(path, MessageId::PropertyIsReadOnly, L"'|1' er skrivebeskyttet"));
    WriteRegistryText(HKEY_CLASSES_ROOT, setting, path);
    QVResetResourceLibrary();

    EXPECT_EQ(QVLoadMessage(MessageId::PropertyIsReadOnly, {"Rows"}), "'Rows' er skrivebeskyttet");
    EXPECT_EQ(QVLoadString(MessageId::InvalidPropertyValue), "Invalid property value");

    QVRegDeleteKeyTree(HKEY_CLASSES_ROOT, setting);
    QVResetResourceLibrary();
    RemoveFile(path);
}

}  // namespace
}  // namespace lattix::test
