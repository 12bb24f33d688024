// The real designer in a process of its own, the property pages in the system's frame, and the About box.
#include <gtest/gtest.h>

#include <deque>

#include "controls/designer_messages.h"
#include "controls/identities.h"
#include "framework/win32/registry.h"
#include "support/win32/library_file.h"
#include "support/win32/pixels.h"

namespace lattix::test {
namespace {

// Lies under HKEY_CLASSES_ROOT. The fixture deletes it with all its subkeys before it writes a
// setting and again after each test.
constexpr char kProductKey[] = "Quorvane.Lattix";
constexpr int kObjectList = 101, kAddColumn = 102, kAddGroup = 103, kAddStyleSet = 105, kRemove = 106,
              kPropertyList = 107, kValueBox = 108, kSet = 109, kApply = 111;
constexpr int kPageButton = 201;

// What the user does while a call is waiting. Each step is tried again and again, until it answers true.
class Meanwhile {
public:
    // The steps run from a timer on the test's own thread, so they advance only while the waiting
    // call dispatches messages. Tick finds its object through current_, so only one Meanwhile may
    // be in use at a time.
    Meanwhile(std::initializer_list<std::function<bool()>> steps) : steps_(steps) { current_ = this; }
    // The timer goes first, so that no tick can reach an object that is gone. Steps still left
    // mean that the call returned before the user had finished.
    ~Meanwhile() {
        KillTimer(nullptr, timer_);
        EXPECT_EQ(steps_.size(), 0u);
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        // A step may itself dispatch messages and so let another tick in; stepping_ turns that
        // tick away, or the same step would run inside itself.
        if (current_->steps_.empty() || std::exchange(current_->stepping_, true)) return;
        // Each step has a minute of its own, counted from the end of the step before it. The
        // unsigned difference stays right when the tick count wraps around to zero.
        const bool late = GetTickCount() - current_->start_ > 60000;
        if (late) ADD_FAILURE() << "A step was given up, with " << current_->steps_.size() << " to go";
        // A late step is dropped without another try, so the steps behind it, which often close
        // the dialog, still get their turn and the test does not hang.
        if (late || current_->steps_.front()()) {
            current_->steps_.pop_front();
            current_->start_ = GetTickCount();
        }
        current_->stepping_ = false;
    }

    static inline Meanwhile* current_ = nullptr;
    std::deque<std::function<bool()>> steps_;
    bool stepping_ = false;
    DWORD start_ = GetTickCount();
    // Without a window the system picks the timer's number itself, so the returned value must be
    // kept for KillTimer.
    UINT_PTR timer_ = SetTimer(nullptr, 0, 100, &Tick);
};

// Walks the top-level windows of the system's dialog class, continuing after the last one found,
// until one is visible. A null title matches any title. If there is none, the result refers to no
// window.
WindowRef ShownDialog(const char* title) {
    HWND window = nullptr;
    do {
        window = FindWindowExA(nullptr, window, "#32770", title);
    } while (window && !IsWindowVisible(window));
    return window;
}

WindowRef Designer() {
    return ShownDialog("Properties Editor");
}

// It has been open for long enough to be found by the control.
bool DesignerIsOpen() {
    // Counts ticks in a row and survives between calls. With a tick every 100 ms the sixth
    // sighting answers true (6 > 5); a tick without the dialog starts again from 0. Success also
    // sets it back to 0, so that the next designer is waited for in full.
    static int ticks = 0;
    ticks = Designer().Exists() ? ticks + 1 : 0;
    return ticks > 5 && std::exchange(ticks, 0);
}

// Posted, not sent: the step must return before the dialog acts on the button, because that may
// close the dialog or start a long exchange with the control. The result serves as the step's
// answer.
bool Press(WindowRef dialog, int button) {
    return dialog.Post(WM_COMMAND, button);
}

// Selects the first line that begins with the text. LB_SELECTSTRING returns a negative value when
// no line does, and it does not notify the dialog, so the selection change is sent by hand
// afterwards.
void Choose(int list, const std::string& start) {
    EXPECT_GE(Designer().Child(list).Send(LB_SELECTSTRING, -1, ToLParam(start.c_str())), 0) << start;
    Designer().Send(WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE));
}

void SetValue(const std::string& property, const char* text) {
    // The tab ends the name in the list's line, so a property whose name merely begins with the
    // same letters is not chosen.
    Choose(kPropertyList, property + "\t");
    Designer().Child(kValueBox).Send(WM_SETTEXT, 0, ToLParam(text));
    // The bare button number leaves the high word 0, which is the code for a click. It is sent, so
    // the value has been taken over before the next one is typed.
    Designer().Send(WM_COMMAND, kSet);
}

// The width from the first to the last column in which the list's top line shows more than its background, counting
// only those columns that lie within [left, right).
int InkWidth(WindowRef list, int left, int right) {
    const RECT area = list.ClientRect();
    POINT origin{0, 0};
    ClientToScreen(list.Handle(), &origin);
    // The list belongs to another process, so its picture is copied from the screen. The list must
    // therefore be in view and not covered by another window.
    const Pixels shown({Width(area), Height(area)}, [&](HDC target) {
        const HDC screen = GetDC(nullptr);
        BitBlt(target, 0, 0, Width(area), Height(area), screen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
    const int height = static_cast<int>(list.Send(LB_GETITEMHEIGHT));
    // Taken near the right edge at half the height of the line, where no text is expected to
    // reach.
    const COLORREF background = shown.At(shown.Size().cx - 2, height / 2);
    // Starts as an empty span. One inked column at 5 gives 5 - 5 + 1 = 1; no ink at all between 0
    // and 100 gives -1 - 100 + 1 = -100, which cannot pass for a real width.
    int first = right, last = left - 1;
    for (int x = left; x < right; ++x) {
        if (shown.Count(background, {x, 0, x + 1, height}) == height) continue;
        first = std::min(first, x);
        last = x;
    }
    return last - first + 1;
}

int InkWidthOfLine(const std::string& start, int left, int right) {
    const WindowRef list = Designer().Child(kPropertyList);
    // InkWidth looks at the top line only, so the wanted line is scrolled there first.
    list.Send(LB_SETTOPINDEX, list.Send(LB_FINDSTRING, -1, ToLParam(start.c_str())));
    UpdateWindow(list.Handle());
    // Gives the other process time to bring the scrolled list to the screen before it is copied.
    Sleep(500);
    return InkWidth(list, left, right);
}

// Searches depth first for the window that holds the page's button, because the frame nests its
// pages at a depth that the test does not fix. Returns an empty reference if there is none.
WindowRef PageIn(WindowRef window) {
    if (window.Child(kPageButton).Exists()) return window;
    for (const WindowRef child : window.Children()) {
        if (const WindowRef page = PageIn(child); page.Exists()) return page;
    }
    return {};
}

bool AnyTransferFile() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((std::string(folder) + "~QV*").c_str(), &found);
    // FindClose runs only on a valid handle and answers nonzero, so it closes the search and
    // supplies the true result as well.
    return search != INVALID_HANDLE_VALUE && FindClose(search);
}

class DesignTime : public testing::Test {
protected:
    // The folder is the library's path cut before its last backslash, so the designer is looked
    // for beside the library under test.
    DesignTime() { Install(LibraryPath().substr(0, LibraryPath().rfind('\\'))); }
    ~DesignTime() override {
        QVRegDeleteKeyTree(HKEY_CLASSES_ROOT, kProductKey);
        // By the end of a test the files through which control and designer exchange their data
        // must be gone from the temporary folder.
        EXPECT_FALSE(AnyTransferFile());
    }

    static void Install(const std::string& folder, const std::string& setting = "InstallDir") {
        // The whole key goes first, so that exactly one setting exists afterwards. With another
        // name for the setting, InstallDir is therefore missing.
        QVRegDeleteKeyTree(HKEY_CLASSES_ROOT, kProductKey);
        WriteRegistryText(HKEY_CLASSES_ROOT, std::string(kProductKey) + "\\Version3\\" + setting, folder);
    }

    // Returns only when the designer is done, so a test must set up its Meanwhile before this
    // call.
    void DoProperties(const HostedControl& control, MSG* message = nullptr) const {
        EXPECT_EQ(control.As<IOleObject>()->DoVerb(OLEIVERB_PROPERTIES, message, nullptr, 0, form_.Window().Handle(),
                                                   nullptr),
                  S_OK);
    }

    Form form_{{.designMode = true}};
};

TEST_F(DesignTime, ApplyBringsTheChangesBackAndCancelDropsTheRest) {
    const HostedControl& grid = form_.Add(ControlType::Grid);
    const SIZE extent = grid.Host().Extent();
    const Meanwhile user{DesignerIsOpen,
                         [] {
                             SetValue("Caption", "Orders");
                             SetValue("Font.Italic", "True");
                             SetValue("BorderStyle", "0");
                             SetValue("BackColorOdd", "&H00C0FFFF");
                             // Three columns are added and one is removed, which leaves the two
                             // that are counted below. The values set next go to the column that
                             // is then selected.
                             for (const int button : {kAddColumn, kAddColumn, kAddColumn, kRemove})
                                 Designer().Send(WM_COMMAND, button);
                             SetValue("Caption", "Price");
                             SetValue("Width", "72");
                             Designer().Send(WM_COMMAND, kAddStyleSet);
                             SetValue("ForeColor", "&H000000FF");
                             SetValue("Font.Bold", "True");
                             return Press(Designer(), kApply);
                         },
                         [&] { return grid.Get("Caption") == "Orders"; },
                         [] {
                             // The style set was selected last, so the grid is chosen again before
                             // its caption is changed. This step starts only after the applied
                             // caption has arrived, so Cancel cannot overtake Apply.
                             Choose(kObjectList, "Grid1");
                             SetValue("Caption", "Dropped");
                             return Press(Designer(), IDCANCEL);
                         }};
    DoProperties(grid);

    EXPECT_EQ(grid.Get("Caption"), "Orders");
    EXPECT_EQ(grid.Get("Font").Get("Italic"), true);
    EXPECT_EQ(grid.Get("BorderStyle"), 0);
    EXPECT_EQ(grid.Get("BackColorOdd"), 0xC0FFFF);
    EXPECT_EQ(grid.Get("Columns").Get("Count"), 2);
    EXPECT_EQ(grid.Get("Columns", "Price").Get("Width").Int(), 72);
    EXPECT_EQ(grid.Get("StyleSets", "Style1").Get("ForeColor"), 0xFF);
    EXPECT_EQ(grid.Get("StyleSets", "Style1").Get("Font").Get("Bold"), true);
    // Neither DataMode nor the size was edited, so the way through the designer and back must
    // leave both alone.
    EXPECT_EQ(grid.Get("DataMode"), 0);
    EXPECT_EQ(grid.Host().Extent(), extent);
    EXPECT_TRUE(grid.Host().IsDirty());
}

TEST_F(DesignTime, ThePropertyListShowsEachNameWholeUpToTheValues) {
    const HostedControl& grid = form_.Add(ControlType::Grid);
    const Meanwhile user{DesignerIsOpen, [] {
                             // The same text appears once as a property's name and once as the
                             // caption's value. Equal ink widths show that the name column does
                             // not cut it off.
                             constexpr char kName[] = "AllowGroupSwapping";
                             SetValue("Caption", kName);
                             // Moves the selection away from the two lines to be measured, since a
                             // selected line is drawn in other colors.
                             Choose(kPropertyList, "BackColor\t");
                             const RECT bounds = Designer().Child(kPropertyList).ClientRect();
                             RECT values{0, 0, 110, 0};
                             // Turns 110 dialog units into pixels for the dialog's font. With an
                             // average character width of 6 pixels that is 110 * 6 / 4 = 165.
                             MapDialogRect(Designer().Handle(), &values);
                             const int name = InkWidthOfLine(std::string(kName) + "\t", 0, values.right);
                             EXPECT_EQ(name, InkWidthOfLine("Caption\t", values.right, bounds.right));
                             return Press(Designer(), IDCANCEL);
                         }};
    DoProperties(grid);
}

TEST_F(DesignTime, CancelChangesNothing) {
    const HostedControl& grid = form_.Add(ControlType::Grid);
    // The saved bytes cover more than the edited properties, so a stray change elsewhere would
    // show too.
    const std::vector<uint8_t> before = grid.Host().Save(Medium::Stream).bytes;
    const Meanwhile user{DesignerIsOpen, [] {
                             SetValue("Caption", "Dropped");
                             Designer().Send(WM_COMMAND, kAddColumn);
                             return Press(Designer(), IDCANCEL);
                         }};
    DoProperties(grid);
    EXPECT_FALSE(grid.Host().IsDirty());
    EXPECT_EQ(grid.Host().Save(Medium::Stream).bytes, before);
}

TEST_F(DesignTime, EachPagesButtonStartsTheDesignerForItsControl) {
    const std::pair<ControlType, CLSID> pages[] = {{ControlType::Grid, kClsidGridPage},
                                                   {ControlType::Combo, kClsidComboPage},
                                                   {ControlType::DropDown, kClsidDropDownPage}};
    for (auto [type, pageId] : pages) {
        const HostedControl& control = form_.Add(type);
        WindowRef sheet;
        const Meanwhile user{[&] {
                                 sheet = ShownDialog(nullptr);
                                 // Any visible dialog matches a null title, so a designer that is
                                 // still open from the round before must be gone first.
                                 return !Designer().Exists() && Press(PageIn(sheet), kPageButton);
                             },
                             DesignerIsOpen,
                             [] {
                                 Designer().Send(WM_COMMAND, kAddGroup);
                                 SetValue("Caption", "Address");
                                 return Press(Designer(), IDOK);
                             },
                             [&] { return !AnyTransferFile() && Press(sheet, IDCANCEL); }};
        // The frame gets two objects, the host and the control, and the page must work although
        // the first is not the control.
        IUnknown* selection[] = {&control.Host(), control.Object().Get()};
        EXPECT_EQ(
            OleCreatePropertyFrame(form_.Window().Handle(), 0, 0, L"Sheet", 2, selection, 1, &pageId, 0, 0, nullptr),
            S_OK);
        // The sheet was left with Cancel, so the group can only have come from the designer's OK
        // button directly.
        EXPECT_EQ(control.Get("Groups", 0).Get("Caption"), "Address");
    }
}

TEST_F(DesignTime, TheVerbWithAMessageRunsTheDesignerFromASheetThatClosesItself) {
    const HostedControl& grid = form_.Add(ControlType::Grid);
    const Meanwhile user{DesignerIsOpen, [] {
                             SetValue("Caption", "Orders");
                             return Press(Designer(), IDOK);
                         }};
    // No step presses a button on a sheet, so the call can come back only if the sheet closes
    // without help.
    MSG click{.message = WM_LBUTTONDBLCLK};
    DoProperties(grid, &click);
    EXPECT_EQ(grid.Get("Caption"), "Orders");
}

TEST_F(DesignTime, AMissingDesignerOrSettingIsReported) {
    // Records the message boxes, so no Meanwhile is needed here: no designer opens in either case.
    const MessageBoxes boxes;
    const HostedControl& grid = form_.Add(ControlType::Grid);
    const std::vector<uint8_t> before = grid.Host().Save(Medium::Stream).bytes;
    // First a setting that names a folder without the program, then, below, a key without the
    // setting. The two messages must come in that order.
    Install("C:\\No such folder\\");
    DoProperties(grid);
    Install("C:\\", "HelpFileDir");
    DoProperties(grid);

    EXPECT_EQ(boxes.Texts(), (Texts{"Error starting Properties Editor:\n\nQVGRID32.EXE not found.",
                                    "Version 3 of Quorvane.Lattix - InstallDir not found."}));
    EXPECT_EQ(boxes.Shown().at(0).caption, "Quorvane.Lattix");
    EXPECT_EQ(grid.Host().Save(Medium::Stream).bytes, before);
}

TEST_F(DesignTime, EachControlShowsTheAboutBox) {
    for (const ControlType type : kAllControlTypes) {
        const HostedControl& control = form_.Add(type);
        const Meanwhile user{[&] {
            const WindowRef box = ShownDialog("About Lattix");
            if (!box.Exists()) return false;
            const RECT frame = box.ScreenRect();
            const SIZE screen = desktop::ScreenSize();
            // Centered across the screen, with a third of the free height above it. A box of 400
            // by 300 on a screen of 1024 by 768 belongs at 312, 156.
            EXPECT_EQ((POINT{frame.left, frame.top}),
                      (POINT{(screen.cx - Width(frame)) / 2, (screen.cy - Height(frame)) / 3}));
            EXPECT_EQ((Texts{box.Child(301).Text(), box.Child(315).Text(), box.Child(325).Text()}),
                      (Texts{"Lattix 3.1", "3.1", "0011"}));
            EXPECT_GT(Pixels(box).Count(RGB(0, 0, 255)), 0);
            // While the box is up, the host must have been told once that a modal dialog is open;
            // the balance is back at 0 after the call.
            EXPECT_EQ(control.Host().modalDepth, 1);
            return Press(box, IDOK);
        }};
        control.Call("AboutBox");
        EXPECT_EQ(control.Host().modalDepth, 0);
    }
}

}  // namespace
}  // namespace lattix::test
