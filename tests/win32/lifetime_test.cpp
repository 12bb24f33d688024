#include <gtest/gtest.h>

#include <latch>
#include <thread>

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

// Emulated 32-bit Wine breaks down in any program whose threads make windows at the same time.
#ifdef _WIN64
TEST(Lifetime, TwoApartmentsWorkSideBySide) {
    constexpr int kRows = 300;
    std::latch bothReady(2);
    std::latch finished(2);
    const auto work = [&](const std::string& name) {
        bothReady.arrive_and_wait();
        EXPECT_NO_THROW({
            Form form;
            for (const ControlType type : kTypes) {
                const HostedControl& control = AddWithRows(form, type);
                for (int row = 0; row < kRows; ++row) control.Call("AddItem", name + std::to_string(row));
                control.Call("MoveLast");
                user::Pump();
                EXPECT_EQ(control.Get("Columns", 0).Get("Text"), name + std::to_string(kRows - 1));
            }
        });
        finished.count_down();
    };
    const std::jthread first(work, "first");
    const std::jthread second(work, "second");
    while (!finished.try_wait()) user::Wait(10);  // the system sends to this thread's windows too
}
#endif

}  // namespace
}  // namespace lattix::test
