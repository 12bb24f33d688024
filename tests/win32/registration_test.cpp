/*
 * Checks what regsvr32 writes to the registry for the library and takes out again, and how the
 * entries of a type library are removed. The registration tests run regsvr32 as a program of its
 * own and read the result under HKEY_CLASSES_ROOT. They change the real registry, so the fixture
 * registers the library again after each test, while the removal tests work on ids of their own
 * and delete them at the end. The script test creates the controls by their registered names and
 * so needs the registration in place.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/win32/type_library_removal.h"
#include "framework/win32/registry.h"
#include "platform/variant.h"
#include "support/win32/library_file.h"

namespace lattix::test {
namespace {

struct ExpectedClass {
    std::string progId;
    std::string id;
    std::string name;
    std::string threading;
    std::string miscStatus;
    std::string bitmap;
};

// Compared character by character, so the space that ends one of the names counts. The last three
// classes must have no ThreadingModel value, for which TextOf answers "absent".
const ExpectedClass kClasses[] = {
    {"QVLattix.QVOleDBGridCtrlApt.3", "{7E31C297-5B21-11D2-9C4E-00A0D61F3C58}", "QVOleDBGrid Control 3.1 - A",
     "Apartment", "426385", "1"},
    {"QVLattix.QVOleDBComboCtrlApt.3", "{7E31C29A-5B21-11D2-9C4E-00A0D61F3C58}", "QVOleDBCombo Control 3.1 - A",
     "Apartment", "426385", "2"},
    {"QVLattix.QVOleDBDropDownCtrlApt.3", "{7E31C29D-5B21-11D2-9C4E-00A0D61F3C58}", "QVOleDBDropDown Control 3.1 - A",
     "Apartment", "401809", "3"},
    {"QVLattix.QVOleDBGridCtrl.3", "{6C84B0F4-5B94-11D2-9C4E-0000D61F3C58}", "QVDBGrid Control 3.1 ", "absent",
     "426385", "1"},
    {"QVLattix.QVOleDBComboCtrl.3", "{6C84B0F5-5B94-11D2-9C4E-00A0D61F3C58}", "QVDBCombo Control 3.1", "absent",
     "426385", "2"},
    {"QVLattix.QVOleDBDropDownCtrl.3", "{6C84B0F6-5B94-11D2-9C4E-00A0D61F3C58}", "QVDBDropDown Control 3.1", "absent",
     "401809", "3"},
};

const std::string kLibraryId = "{7E31C291-5B21-11D2-9C4E-00A0D61F3C58}";
const std::string kGridInterfaceKey = "Interface\\{7E31C295-5B21-11D2-9C4E-00A0D61F3C58}";

bool Exists(const std::string& path) {
    return static_cast<bool>(RegistryKey(HKEY_CLASSES_ROOT, path));
}

// A null valueName reads the key's default value. What is missing comes back as "absent", so a
// comparison fails with readable text.
std::string TextOf(const std::string& path, const char* valueName = nullptr) {
    return RegistryKey(HKEY_CLASSES_ROOT, path).Text(valueName).value_or("absent");
}

int Regsvr32(const std::string& options) {
    return RunProgram("regsvr32 /s " + options + " \"" + LibraryPath() + "\"");
}

// The keys of either width whose names look like one of the library's ids.
std::vector<std::string> LibraryKeys() {
    std::vector<std::string> found;
    for (const REGSAM view : {kOwnView, kOtherWidthView}) {
        // The empty parent is the root itself, where the program ids stand. A key that both views
        // share is listed twice, which does not matter to callers that only ask whether the list
        // is empty.
        for (const std::string parent : {"", "CLSID", "Interface", "TypeLib"}) {
            for (const std::string& name : RegistryKey(HKEY_CLASSES_ROOT, parent, view).SubkeyNames()) {
                for (const char* start : {"QVLattix.", "{7E31C2", "{6C84B0F", "{3D57A0C"}) {
                    if (name.starts_with(start)) found.push_back(parent + "\\" + name);
                }
            }
        }
    }
    return found;
}

// Leaves the library registered, as the other tests need it.
class Registration : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(Regsvr32(""), 0); }
};

TEST_F(Registration, DescribesEachClassToContainers) {
    ASSERT_EQ(Regsvr32(""), 0);
    for (const ExpectedClass& expected : kClasses) {
        SCOPED_TRACE(expected.progId);
        const std::string key = "CLSID\\" + expected.id;
        EXPECT_EQ(TextOf(expected.progId + "\\CLSID"), expected.id);
        EXPECT_EQ(TextOf(key), expected.name);
        EXPECT_EQ(TextOf(key + "\\ProgID"), expected.progId);
        EXPECT_EQ(TextOf(key + "\\InprocServer32"), LibraryPath());
        EXPECT_EQ(TextOf(key + "\\InprocServer32", "ThreadingModel"), expected.threading);
        EXPECT_EQ(TextOf(key + "\\MiscStatus\\1"), expected.miscStatus);
        EXPECT_EQ(TextOf(key + "\\ToolboxBitmap32"), LibraryPath() + ", " + expected.bitmap);
        EXPECT_EQ(TextOf(key + "\\TypeLib"), kLibraryId);
        EXPECT_EQ(TextOf(key + "\\Version"), "3.0");
        EXPECT_TRUE(Exists(key + "\\Control"));
        EXPECT_TRUE(Exists(key + "\\Implemented Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}"));
    }
    EXPECT_TRUE(Exists("TypeLib\\" + kLibraryId + "\\3.0"));
    EXPECT_TRUE(Exists(kGridInterfaceKey));
}

TEST_F(Registration, UnregisteringLeavesNoKeyAndCanBeRepeated) {
    // Without keys to begin with, the check after unregistering would prove nothing.
    ASSERT_FALSE(LibraryKeys().empty());
    EXPECT_EQ(Regsvr32("/u"), 0);
    EXPECT_EQ(LibraryKeys(), std::vector<std::string>());
    // Nothing is left to remove, and that must still count as success.
    EXPECT_EQ(Regsvr32("/u"), 0);
}

TEST_F(Registration, AnotherVersionKeepsTheInterfaces) {
    const std::string library = "TypeLib\\" + kLibraryId;
    // Stands for an older version of the same type library. While it remains, the interface keys
    // must stay, since they belong to both versions.
    WriteRegistryText(HKEY_CLASSES_ROOT, library + "\\2.0\\0\\win32", "older.ocx");
    EXPECT_EQ(Regsvr32("/u"), 0);
    EXPECT_EQ(RegistryKey(HKEY_CLASSES_ROOT, library).SubkeyNames(), std::vector<std::string>{"2.0"});
    EXPECT_TRUE(Exists(kGridInterfaceKey));
    QVRegDeleteKeyTree(HKEY_CLASSES_ROOT, library);
}

TEST(TypeLibraryRemoval, KeepsTheEntriesOfOtherWidths) {
    constexpr GUID kId = {0x0BADF00D, 1, 2, {3}};
    const std::string library = "TypeLib\\" + GuidText(kId);
    const std::string version = library + "\\3.0\\";
    const std::string own = kIs64Bit ? "win64" : "win32";

    for (const std::string other : {"win16", kIs64Bit ? "win32" : "win64"}) {
        // On 64-bit with win16 as the other width, this writes 0\win64, 0\win16, 9\win64 and
        // FLAGS. The removal must take win64 under both 0 and 9. That empties 9, which goes too,
        // while 0 keeps win16 and the version therefore keeps FLAGS.
        for (const std::string& path : {"0\\" + own, "0\\" + other, "9\\" + own, std::string("FLAGS")}) {
            WriteRegistryText(HKEY_CLASSES_ROOT, version + path, "");
        }
        EXPECT_TRUE(QVUnregisterTypeLib(kId, 3, 0, 0));
        EXPECT_EQ(RegistryKey(HKEY_CLASSES_ROOT, version + "0").SubkeyNames(), std::vector{other});
        EXPECT_FALSE(Exists(version + "9"));
        EXPECT_TRUE(Exists(version + "FLAGS"));
        QVRegDeleteKeyTree(HKEY_CLASSES_ROOT, library);
    }
}

TEST(TypeLibraryRemoval, FailsForAVersionThatCannotBeDeletedAlsoBesideAnother) {
    constexpr GUID kId = {0x0BADF00D, 1, 2, {4}};
    const std::string library = "TypeLib\\" + GuidText(kId);
    WriteRegistryText(HKEY_CLASSES_ROOT, library + "\\2.0", "");
    // A subkey whose name has no 8-bit form stays, and keeps its parent with it.
    const std::wstring obstacle = ToWide(library) + L"\\3.0\\\x2603";
    ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, obstacle.c_str(), REG_SZ, L"", 0), ERROR_SUCCESS);

    // The first call must report failure although version 2.0 would remain in any case. Once the
    // obstacle is gone, the same call succeeds on what is left of 3.0.
    EXPECT_FALSE(QVUnregisterTypeLib(kId, 3, 0, 0));
    RegDeleteKeyW(HKEY_CLASSES_ROOT, obstacle.c_str());
    EXPECT_TRUE(QVUnregisterTypeLib(kId, 3, 0, 0));
    QVRegDeleteKeyTree(HKEY_CLASSES_ROOT, library);
}

// An exit code of -1 and a program that never started must not look alike.
TEST(RunProgram, SaysWhyAProgramDidNotStart) {
    // The macro wants exactly one failure with this text. RunProgram reports it itself and returns
    // -1, so the inner EXPECT_EQ must pass. Error 2 is the system's code for a file not found.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(RunProgram("no_such_program /s"), -1),
                            "cannot start no_such_program /s: error 2, ");
}

TEST(Script, CreatesEachControlByBothIds) {
    // Returned only from the script's last line, so a script that stops early, or quits with 1, is
    // told apart from one that created every control.
    constexpr int kReachedTheEnd = 42;
    const std::string path = LibraryPath() + ".vbs";
    std::ofstream script(path);
    for (const ExpectedClass& expected : kClasses) {
        script << "Set control = CreateObject(\"" << expected.progId << "\")\n"
               << "If control Is Nothing Then WScript.Quit 1\n";
    }
    script << "Set control = Nothing\nWScript.Quit " << kReachedTheEnd << "\n";
    script.close();

    EXPECT_EQ(RunProgram("cscript //nologo \"" + path + "\""), kReachedTheEnd);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace lattix::test
