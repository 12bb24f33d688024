/*
 * Checks the built library as a binary and as a COM server, by way of its loaded image and its
 * exports and without the registry. The fixture loads a copy for each test and TearDown unloads
 * it, so whatever a test obtained from the copy must be released by then. Two tests walk the
 * export and import tables by offsets from the module handle. The tests of object life and
 * aggregation get class factories from DllGetClassObject and ask DllCanUnloadNow whether something
 * still holds the library.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/com.h"
#include "support/win32/library_file.h"

namespace lattix::test {
namespace {

// The id that registration_test.cpp expects for QVLattix.QVOleDBGridCtrlApt.3, given here straight
// to DllGetClassObject.
constexpr CLSID kGridClass = {0x7E31C297, 0x5B21, 0x11D2, {0x9C, 0x4E, 0x00, 0xA0, 0xD6, 0x1F, 0x3C, 0x58}};

class Aggregate : public ComObject<IUnknown> {
public:
    using ComObject::ReferenceCount;
};

// Loads a copy of the library, which no other test has made objects in.
class Module : public testing::Test {
protected:
    void SetUp() override {
        OleInitialize(nullptr);
        ASSERT_TRUE(CopyFileA(LibraryPath().c_str(), path_.c_str(), FALSE));
        // The other file name makes the loader map a second image with globals of its own, even if
        // the library itself is already loaded in this process.
        module_ = LoadLibraryA(path_.c_str());
        ASSERT_TRUE(module_);
    }

    void TearDown() override {
        // Windows does not delete the file of a mapped image, so the unloading comes first.
        FreeLibrary(module_);
        DeleteFileA(path_.c_str());
        OleUninitialize();
    }

    template <class T>
    const T* At(DWORD offset) const {
        // A module handle is the address of the mapped image, so the relative addresses in its
        // headers can be added to it unchanged.
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(module_) + offset);
    }

    template <class T>
    const T* Directory(int index) const {
        const auto* headers = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return At<T>(headers->OptionalHeader.DataDirectory[index].VirtualAddress);
    }

    template <class Function>
    Function* Export(const char* name) const {
        return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    bool CanUnload() const { return Export<decltype(DllCanUnloadNow)>("DllCanUnloadNow")() == S_OK; }

    HRESULT GetFactory(const CLSID& id, void** factory) const {
        return Export<decltype(DllGetClassObject)>("DllGetClassObject")(id, IID_IClassFactory, factory);
    }

    ComPtr<IClassFactory> GridFactory() const {
        ComPtr<IClassFactory> factory;
        EXPECT_EQ(GetFactory(kGridClass, factory.PutVoid()), S_OK);
        return factory;
    }

    const std::string path_ = LibraryPath() + ".copy";
    HMODULE module_ = nullptr;
};

TEST_F(Module, ExportsTheFourServerFunctionsUndecorated) {
    const auto* exports = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    std::vector<std::string> names;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.emplace_back(At<char>(At<DWORD>(exports->AddressOfNames)[i]));

    // A function exported by ordinal alone would make the first count larger than the second.
    EXPECT_EQ(exports->NumberOfFunctions, names.size());
    EXPECT_EQ(names, (std::vector<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                               "DllUnregisterServer"}));
}

TEST_F(Module, ImportsOnlyTheSystemsLibraries) {
    const std::set<std::string> system = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",    "imm32.dll",
                                          "kernel32.dll", "msvcrt.dll",   "ole32.dll",    "oleaut32.dll", "shell32.dll",
                                          "shlwapi.dll",  "user32.dll",   "version.dll",  "winspool.drv"};
    for (auto* entry = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); entry->Name; ++entry) {
        std::string name = At<char>(entry->Name);
        CharLowerA(name.data());
        EXPECT_TRUE(system.contains(name)) << name;
    }
}

TEST_F(Module, CarriesItsVersionBitmapsAndTypeLibrary) {
    EXPECT_TRUE(FindResourceA(module_, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION));
    EXPECT_TRUE(FindResourceExA(module_, "TYPELIB", MAKEINTRESOURCEA(1), 1033));
    for (const int bitmap : {1, 2, 3}) EXPECT_TRUE(FindResourceA(module_, MAKEINTRESOURCEA(bitmap), RT_BITMAP));
}

TEST_F(Module, StaysLoadedWhileAnythingOfItIsHeld) {
    EXPECT_TRUE(CanUnload());

    // The temporary factory is released at the end of its statement, so until the second call the
    // lock alone keeps the library loaded.
    GridFactory()->LockServer(TRUE);
    EXPECT_FALSE(CanUnload());
    GridFactory()->LockServer(FALSE);
    EXPECT_TRUE(CanUnload());

    ComPtr<IConnectionPointContainer> control;
    ASSERT_EQ(GridFactory()->CreateInstance(nullptr, IID_IConnectionPointContainer, control.PutVoid()), S_OK);
    EXPECT_FALSE(CanUnload());

    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(control->EnumConnectionPoints(points.Put()), S_OK);
    // From here the enumerator alone must hold the library.
    control.Reset();
    EXPECT_FALSE(CanUnload());
    points.Reset();
    EXPECT_TRUE(CanUnload());
}

TEST_F(Module, AnAggregatedControlCountsOnItsOuterObject) {
    const auto outer = MakeCom<Aggregate>();
    ComPtr<IUnknown> inner;
    // COM lets an aggregating caller ask only for IUnknown at creation, because the outer object
    // needs the inner one's own, non-delegating IUnknown.
    EXPECT_EQ(GridFactory()->CreateInstance(outer.Get(), IID_IDispatch, inner.PutVoid()), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(GridFactory()->CreateInstance(outer.Get(), IID_IUnknown, inner.PutVoid()), S_OK);
    EXPECT_EQ(outer->ReferenceCount(), 1u);
    {
        // This reference is counted on the outer object, 1 + 1 = 2, whereas inner added none to
        // it. The block releases dispatch before inner lets the control go.
        const auto dispatch = Query<IDispatch>(inner);
        EXPECT_EQ(outer->ReferenceCount(), 2u);
        EXPECT_EQ(Query<IUnknown>(dispatch).Get(), outer.Get());
    }
    inner.Reset();
    EXPECT_TRUE(CanUnload());
}

TEST_F(Module, RefusesWhatItCannotCreate) {
    ComPtr<IUnknown> object;
    EXPECT_EQ(GetFactory(CLSID_StdFont, object.PutVoid()), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(GetFactory(kGridClass, nullptr), E_POINTER);
    EXPECT_EQ(GridFactory()->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(GridFactory()->CreateInstance(nullptr, IID_IStream, object.PutVoid()), E_NOINTERFACE);
    EXPECT_TRUE(CanUnload());
}

}  // namespace
}  // namespace lattix::test
