#include <gtest/gtest.h>

#include "support/grid_fixture.h"
#include "support/win32/library_file.h"
#include "support/win32/ole.h"

namespace lattix::test {
namespace {

constexpr ControlType kTypes[] = {ControlType::Grid, ControlType::Combo, ControlType::DropDown};

// The system's own count is not kept under Wine, which however takes the bare index of a handle for the handle.
int GdiObjectCount() {
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<int>(count);
    int count = 0;
    for (uintptr_t index = 1; index <= 0xFFFF; ++index) count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

int WindowCount(WindowRef parent = GetDesktopWindow()) {
    int count = 0;
    for (const WindowRef child : parent.Children()) {
        if (GetWindowThreadProcessId(child.Handle(), nullptr) == GetCurrentThreadId()) count += 1 + WindowCount(child);
    }
    return count;
}

bool LibraryCanUnload() {
    const FARPROC function = GetProcAddress(GetModuleHandleA(LibraryPath().c_str()), "DllCanUnloadNow");
    return reinterpret_cast<decltype(&DllCanUnloadNow)>(reinterpret_cast<void*>(function))() == S_OK;
}

HostedControl& AddWithRows(Form& form, ControlType type) {
    HostedControl& control = form.Add(type, {{"DataMode", DataMode::AddItem}});
    control.Get("Columns").Call("Add", 0);
    for (const char* item : {"a", "b"}) control.Call("AddItem", item);
    user::Pump();
    return control;
}

void CreatePaintAndDestroy(int times) {
    Form form;
    for (int time = 0; time < times; ++time) {
        for (const ControlType type : kTypes) AddWithRows(form, type).Release();
    }
}

TEST(Lifetime, AThousandOfEachControlLeaveNothingBehind) {
    CreatePaintAndDestroy(1);  // fills the system's caches
    const int windows = WindowCount();
    const int objects = GdiObjectCount();
    ASSERT_GT(objects, 0);
    ASSERT_TRUE(LibraryCanUnload());

    CreatePaintAndDestroy(sizeof(void*) == 8 ? 1000 : 100);  // 32-bit programs may be emulated
    EXPECT_EQ(WindowCount(), windows);
    EXPECT_EQ(GdiObjectCount(), objects);
    EXPECT_TRUE(LibraryCanUnload());
}

}  // namespace
}  // namespace lattix::test
