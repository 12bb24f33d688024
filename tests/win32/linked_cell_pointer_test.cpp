// A message box that the host shows from MouseDown runs the system's own modal loop, where the real pointer goes on
// working. Input given while the box is up comes from timer procedures, which that loop runs.
#include "controls/linked_cell.h"
#include "platform/desktop.h"
#include "support/devices.h"

namespace lattix::test {
namespace {

constexpr UINT kReleaseDelay = 100;
constexpr UINT kCloseDelay = 300;

void CALLBACK ReleaseButton(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    devices::QueueMouse(WM_LBUTTONUP, desktop::CursorPosition());
}

void CALLBACK PressEnter(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    INPUT strokes[2] = {{.type = INPUT_KEYBOARD}, {.type = INPUT_KEYBOARD}};
    strokes[0].ki.wVk = strokes[1].ki.wVk = VK_RETURN;
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, strokes, sizeof strokes[0]);
}

// The button goes up while the box is up, and Enter closes it, as a person would. The test's own answering of message
// boxes is off meanwhile.
int ShowBoxAndReleaseTheButton(WindowRef owner) {
    SetTimer(nullptr, 0, kReleaseDelay, &ReleaseButton);
    SetTimer(nullptr, 0, kCloseDelay, &PressEnter);
    devices::WatchMessageBoxes(false);
    const int answer = MessageBoxA(owner.Handle(), "Pressed.", "Host", MB_OK);
    devices::WatchMessageBoxes(true);
    return answer;
}

using LinkedCellPointer = LinkedCellTest;
FROM_EACH_ROW_SOURCE(LinkedCellPointer);

TEST_P(LinkedCellPointer, AMessageBoxInMouseDownOnTheButtonOfAnEmptyListLeavesThePointerWorking) {
    Link();
    if (GetParam() == RowSource::AddItem) list->Call("RemoveAll");
    while (!SourceRows().empty()) DeleteRow(0);
    EnterCell(0);
    grid->On("MouseDown", [&](const FiredEvent&) { user::MouseUp(Button(0)); });
    user::MouseDown(Button(0));

    std::vector<int> answers;
    grid->On("MouseDown", [&](const FiredEvent&) { answers.push_back(ShowBoxAndReleaseTheButton(grid->Window())); });
    user::MouseDown(Button(0));
    grid->On("MouseDown", {});
    EXPECT_EQ(answers, std::vector{IDOK});
    EXPECT_FALSE(desktop::IsKeyDownNow(VK_LBUTTON));

    for (int slot = 0; slot < 3; ++slot) {
        user::MoveTo(CellSpot(*grid, slot, 0));
        user::MoveTo(Button(slot));
    }
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(WindowRef::Capturing().Exists());
    grid->Events().Clear();
    user::Click(CellSpot(*grid, 1, 0));
    EXPECT_EQ(grid->Events().Count("Click"), 1);
    EXPECT_EQ(grid->Get("Row"), 1);
}

}  // namespace
}  // namespace lattix::test
