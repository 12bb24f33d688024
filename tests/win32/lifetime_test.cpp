#include <gtest/gtest.h>

#include <atomic>
#include <memory>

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

// A library that is not loaded holds nothing.
bool LibraryCanUnload() {
    const HMODULE library = GetModuleHandleA(LibraryPath().c_str());
    if (!library) return true;
    const FARPROC function = GetProcAddress(library, "DllCanUnloadNow");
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

// Where Wine's 32-bit loader runs under an emulator, two threads that make windows at the same time hang.
#ifdef _WIN64
// What two apartment threads did. Each thread keeps the whole record alive, so that one that never ends touches nothing
// of a test that has given up on it.
struct SideBySide {
    static constexpr int kRows = 300;
    static constexpr DWORD kLongestWait = 60000;

    std::atomic<int> arrived = 0;
    // Each written by its own thread, and read once that thread has ended.
    std::string failures[2];
    int windowsLeft[2] = {-1, -1};
};

struct ApartmentStart {
    std::shared_ptr<SideBySide> shared;
    int index = 0;
};

// Fills the three controls of a form of its own with rows named after the thread, and reads them back.
std::string DriveControls(const std::string& name) {
    std::string failures;
    Form form;
    for (const ControlType type : kTypes) {
        const HostedControl& control = AddWithRows(form, type);
        if (type == ControlType::Grid) control.Put("BalloonHelp", true);  // starts the thread's hover tick
        for (int row = 0; row < SideBySide::kRows; ++row) control.Call("AddItem", name + std::to_string(row));
        control.Call("MoveLast");
        user::Pump();
        const std::string text = control.Get("Columns", 0).Get("Text").Text();
        if (text != name + std::to_string(SideBySide::kRows - 1)) failures += "read " + text + "; ";
    }
    user::Wait(1000);  // a few hover ticks on each thread
    return failures;
}

DWORD WINAPI WorkInApartment(void* parameter) {
    const std::unique_ptr<ApartmentStart> start(static_cast<ApartmentStart*>(parameter));
    SideBySide& shared = *start->shared;
    std::string& failure = shared.failures[start->index];
    // The two threads make their controls at the same time.
    ++shared.arrived;
    for (const DWORD began = GetTickCount(); shared.arrived < 2; Sleep(1)) {
        if (GetTickCount() - began > SideBySide::kLongestWait) {
            failure = "the other thread never started";
            return 0;
        }
    }
    try {
        StartOle();
    } catch (const std::exception& error) {
        failure = error.what();
        return 0;
    }
    try {
        failure = DriveControls(start->index == 0 ? "first" : "second");
    } catch (const std::exception& error) {
        failure = error.what();
    }
    OleUninitialize();
    shared.windowsLeft[start->index] = WindowCount();
    return 0;
}

// Each control is registered as apartment-threaded, so two threads may each hold their own at once. A thread that hangs
// is reported, not waited for.
TEST(Lifetime, TwoApartmentsWorkSideBySide) {
    const auto shared = std::make_shared<SideBySide>();
    HANDLE threads[2] = {};
    for (int index = 0; index < 2; ++index) {
        auto start = std::make_unique<ApartmentStart>(ApartmentStart{shared, index});
        threads[index] = CreateThread(nullptr, 0, &WorkInApartment, start.get(), 0, nullptr);
        ASSERT_TRUE(threads[index]);
        static_cast<void>(start.release());
    }
    // The system sends to this thread's windows too, so it runs its message loop while it waits.
    bool ended = false;
    for (const DWORD began = GetTickCount(); !ended && GetTickCount() - began < SideBySide::kLongestWait;) {
        user::Wait(10);
        ended = WaitForMultipleObjects(2, threads, TRUE, 0) == WAIT_OBJECT_0;
    }
    for (const HANDLE thread : threads) CloseHandle(thread);
    ASSERT_TRUE(ended) << "the threads did not end within " << SideBySide::kLongestWait << " ms";

    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(shared->failures[index], "") << "thread " << index;
        EXPECT_EQ(shared->windowsLeft[index], 0) << "thread " << index;
    }
    EXPECT_TRUE(LibraryCanUnload());
}
#endif

}  // namespace
}  // namespace lattix::test
