// What all three controls do for any container.
#include <gtest/gtest.h>

#include "controls/object_safety.h"
#include "support/form.h"

namespace lattix::test {
namespace {

// An OLE_COLOR holds red in its lowest byte and blue in its third, the reverse of the usual web
// notation.
constexpr OLE_COLOR kRed = 0x0000FF;
// The high bit marks an index into the system colours, here 13, the highlight. Reading back the
// same number shows that the index itself is stored, not the colour it stands for at the moment.
constexpr OLE_COLOR kHighlight = 0x8000000D;
constexpr int kSetNotSupported = 383;
constexpr int kSetNotPermitted = 387;

class EachControl : public testing::TestWithParam<ControlType> {};

// The names are picked by position, so they must stay in the order of the values below, and a
// further control type needs a further name here, or the index runs past the array.
std::string NameOf(const testing::TestParamInfo<ControlType>& info) {
    return std::array{"Grid", "Combo", "DropDown"}[info.index];
}

INSTANTIATE_TEST_SUITE_P(Hosting, EachControl,
                         testing::Values(ControlType::Grid, ControlType::Combo, ControlType::DropDown), NameOf);

TEST_P(EachControl, KeepsOneWindowFromInitialisationToClosing) {
    Form form;
    HostedControl& control = form.Create(GetParam());
    control.Host().InitNew();
    // Taken before the first Show, so that the comparison after hiding and showing again proves
    // that the window was neither made late nor replaced.
    const WindowRef window = control.Window();
    EXPECT_TRUE(window.Exists());
    EXPECT_FALSE(window.IsVisible());

    control.Show();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.Parent(), form.Window());
    control.Host().Hide();
    EXPECT_FALSE(window.IsVisible());
    control.Show();
    EXPECT_EQ(control.Window(), window);

    control.Release();
    EXPECT_FALSE(window.Exists());
}

// A handler may close the control while its container is still busy with it.
TEST_P(EachControl, AClosedSiteRefusesWhatNeedsTheControl) {
    Form form;
    HostedControl& control = form.Add(GetParam());
    // This reference keeps the site alive after the control is released. The saved state is also
    // taken beforehand, because Save is itself among the calls that must fail afterwards.
    const ComPtr<Site> site = &control.Host();
    const SavedControl saved = site->Save(Medium::Stream);
    control.Release();
    MSG message{.message = WM_KEYDOWN, .wParam = VK_TAB};
    const std::function<void()> calls[] = {
        [&] { site->InitNew(); },
        [&] { site->Load(saved); },
        [&] { site->Save(Medium::Bag); },
        [&] { site->IsDirty(); },
        [&] { site->Extent(); },
        [&] {
            site->SetExtent({1000, 1000});
        },
        [&] {
            site->Place({0, 0, 100, 100});
        },
        [&] { site->Show(); },
        [&] { site->Hide(); },
        [&] { site->Focus(); },
        [&] { site->TranslateKey(message); },
        [&] { site->FreezeEvents(false); },
        [&] { site->AnnounceAmbient(DISPID_UNKNOWN); },
        [&] { site->ControlInfo(); },
        [&] { site->SendMnemonic(message); },
        [&] { site->DisplayString(DISPID_BACKCOLOR); },
        [&] { site->PredefinedChoices(DISPID_BACKCOLOR); },
        [&] { site->Close(); },
    };
    // The pointer difference is the position in the list, counted from 0, so a failure at "call 2"
    // means Save.
    for (const auto& call : calls) EXPECT_EQ(ErrorOf(call), E_NOINTERFACE) << "call " << &call - calls;
}

TEST_P(EachControl, StockPropertiesSurviveEachMedium) {
    // The drop-down has no text property in this test; the null pointer skips both the writing
    // and, through `!text`, the comparison.
    const char* text = GetParam() == ControlType::Grid    ? "Caption"
                       : GetParam() == ControlType::Combo ? "Text"
                                                          : nullptr;
    const auto design = [&](HostedControl& control) {
        control.Put("BackColor", kRed);
        control.Put("ForeColor", kHighlight);
        control.Put("Enabled", false);
        control.Get("Font").Put("Name", "Liberation Mono");
        control.Get("Font").Put("Bold", true);
        if (text) control.Put(text, "Orders");
        control.Host().SetExtent({5000, 3000});
    };
    for (const Medium medium : {Medium::Stream, Medium::Storage, Medium::Memory, Medium::Bag}) {
        SCOPED_TRACE(static_cast<int>(medium));
        Form form;
        // The design is saved from one control and loaded into another on a new form, so what is
        // read below can only have come through the medium.
        HostedControl& control = form.Load(GetParam(), Design(GetParam(), design, medium));
        EXPECT_EQ(control.Get("BackColor"), kRed);
        EXPECT_EQ(control.Get("ForeColor"), kHighlight);
        EXPECT_EQ(control.Get("Enabled"), false);
        // The stored property is not enough: the loaded value must also have reached the window.
        EXPECT_FALSE(control.Window().IsEnabled());
        EXPECT_EQ(control.Get("Font").Get("Name"), "Liberation Mono");
        EXPECT_EQ(control.Get("Font").Get("Bold"), true);
        EXPECT_TRUE(!text || control.Get(text) == "Orders");
        EXPECT_EQ(control.Host().Extent(), (SIZE{5000, 3000}));
    }
}

TEST_P(EachControl, RefusesAStreamCutShortAnywhere) {
    const SavedControl whole = Design(
        GetParam(), [](HostedControl&) {}, Medium::Stream);
    Form form;
    HostedControl& control = form.Create(GetParam());
    // Bytes go one at a time from the end, so a stream of n bytes is tried at each length from n -
    // 1 down to 0. The loop tests for emptiness before removing a byte, so the empty stream is the
    // last one loaded.
    for (SavedControl cut = whole; !cut.bytes.empty();) {
        cut.bytes.pop_back();
        ASSERT_NE(ErrorOf([&] { control.Host().Load(cut); }), 0) << cut.bytes.size() << " bytes";
    }
    // The same control has refused every shortened stream by now, so this also shows that a failed
    // load leaves it able to take a good one.
    control.Host().Load(whole);
    control.Show();
}

TEST_P(EachControl, WorksInAContainerThatOffersNothing) {
    Form form({.ambients = false, .extendedControl = false});
    HostedControl& control = form.Add(GetParam());
    // With no ambient properties to ask for, the control falls back on its own values: system
    // colour 5, the window background, and a font of 8.25 points.
    EXPECT_EQ(control.Get("BackColor"), OLE_COLOR{0x80000005});
    EXPECT_EQ(control.Get("Font").Get("Size"), 8.25);
    EXPECT_TRUE(control.Window().IsVisible());
}

TEST(Hosting, BadCallsGiveTheStandardErrors) {
    Form form;
    HostedControl& grid = form.Add(ControlType::Grid);
    EXPECT_EQ(ErrorOf([&] { grid.Get("Text"); }), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ErrorOf([&] { grid.Call("DoClick", 1); }), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(ErrorOf([&] { grid.Put("BackColor", "red"); }), DISP_E_TYPEMISMATCH);
    // The window handle can be read but not set, which gives an error number of its own instead of
    // one of the dispatch errors above.
    EXPECT_EQ(ErrorOf([&] { grid.Put("hWnd", 1); }), kSetNotSupported);
}

TEST(Hosting, TheContainerHearsOfChangesAndMayRefuseThem) {
    Form form;
    HostedControl& grid = form.Add(ControlType::Grid);
    // Saved first, so that IsDirty below speaks of the refused change alone: a refusal must leave
    // both the value and the saved state as they were.
    grid.Host().Save(Medium::Bag);
    grid.Changes().Refuse("Caption");
    EXPECT_EQ(ErrorOf([&] { grid.Put("Caption", "Orders"); }), kSetNotPermitted);
    EXPECT_EQ(grid.Get("Caption"), "");
    EXPECT_FALSE(grid.Host().IsDirty());

    grid.Put("BackColor", kRed);
    grid.Put("BackColor", kRed);
    grid.Get("Font").Put("Italic", true);
    // Putting the same colour twice is announced once, and a change inside the font is announced
    // as the control's Font, not as Italic. The refused Caption does not appear either.
    EXPECT_EQ(grid.Changes().Take(), (Texts{"BackColor", "Font"}));
    EXPECT_TRUE(grid.Host().IsDirty());
}

TEST(Hosting, ADesignerNamesANewControlAndCannotMakeItTiny) {
    Form designer({.designMode = true});
    HostedControl& designed = designer.Add(ControlType::Grid);
    EXPECT_EQ(designed.Get("Caption"), "Grid1");
    // In design mode the width of 100 is raised to 450 while the height of 341 stays; the running
    // control below keeps even 100 by 100.
    designed.Host().SetExtent({100, 341});
    EXPECT_EQ(designed.Host().Extent(), (SIZE{450, 341}));

    Form form;
    HostedControl& running = form.Add(ControlType::Grid);
    running.Host().SetExtent({100, 100});
    EXPECT_EQ(running.Host().Extent(), (SIZE{100, 100}));
}

TEST(Hosting, OnlyTheControlWithTheFocusIsActive) {
    Form form;
    HostedControl& first = form.Add(ControlType::Grid);
    HostedControl& second = form.Add(ControlType::Grid);
    first.Focus();
    EXPECT_TRUE(first.Host().uiActive);
    // The focus is taken through the window, not through the host, so the container can learn of
    // it only from what the controls report.
    second.Window().TakeFocus();
    EXPECT_FALSE(first.Host().uiActive);
    EXPECT_TRUE(second.Host().uiActive);
}

TEST(Hosting, OneSafetySettingServesEveryInterface) {
    Form form;
    const auto safety = form.Add(ControlType::Grid).As<IObjectSafety>();
    // Starting from 9, a value that no check expects, shows that the calls really write both
    // results, zeros included.
    DWORD supported = 9;
    DWORD enabled = 9;
    // The first number is the mask of options to change and the second their new values: mask 1
    // with value 3 sets only bit 0, so IDispatch below reports 1.
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IPersistStream, 1, 3), S_OK);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IUnknown, 1, 0), E_NOINTERFACE);
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
    EXPECT_EQ(std::pair(supported, enabled), std::pair(DWORD{1}, DWORD{1}));

    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IPersistStream, &supported, &enabled), E_NOINTERFACE);
    // A refused query clears both results instead of leaving the 1 that the previous call wrote.
    EXPECT_EQ(supported | enabled, 0U);
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, nullptr, &enabled), E_POINTER);

    // Mask 3 covers both bits and value 2 leaves bit 0 clear, so the option set earlier through
    // another interface is switched off; bit 1, not among the supported options, does not show up,
    // and the result is 0.
    safety->SetInterfaceSafetyOptions(IID_IPersistPropertyBag, 3, 2);
    safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled);
    EXPECT_EQ(enabled, 0U);
}

}  // namespace
}  // namespace lattix::test
