// A combo over a few customers, two of whom have the same name, and where its parts are.
#pragma once

#include "support/grid_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {

inline const TextRows kCustomerRows{
    {"11", "Adams"}, {"12", "Smith"}, {"13", "Baker"}, {"14", "Smith"}, {"15", "Stone"}};
// The list hands back the number and shows the name.
inline const Properties kNumberAndName{{"DataFieldList", "Column 0"}, {"DataFieldToDisplay", "Column 1"}};

inline WindowRef EditPartOf(const HostedControl& combo) {
    return reinterpret_cast<HWND>(static_cast<intptr_t>(combo.Get("HwndEdit").Int()));
}

inline Spot ButtonOf(const HostedControl& combo) {
    const RECT client = combo.Window().ClientRect();
    return combo.At(client.right - 8, client.bottom / 2);
}

// What lies just below the combo, which is its list while that is dropped.
inline WindowRef WindowBelow(const HostedControl& combo) {
    const RECT place = combo.Window().ScreenRect();
    return WindowRef::At({place.right - 30, place.bottom + 5});
}

inline bool ShowsList(const HostedControl& combo) {
    return WindowBelow(combo).Text() == "QVChildDropDown";
}

inline Spot ListRowOf(const HostedControl& combo, int slot) {
    return {WindowBelow(combo), {30, combo.Call("RowTop", slot).Int() + combo.Get("RowHeight").Int() / 2}};
}

inline void IgnoreInputEvents(const HostedControl& combo) {
    combo.Events().Ignore(
        {"KeyDown", "KeyPress", "KeyUp", "MouseMove", "RowLoaded", "UnboundReadData", "UnboundPositionData"});
}

class ComboTest : public testing::Test {
protected:
    ComboTest() { user::Reset(); }

    // In AddItem mode, with the focus and an empty event log. `properties` are put at design time.
    HostedControl& MakeCombo(const Properties& properties = {}, const TextRows& rows = kCustomerRows) {
        Properties all{{"DataMode", DataMode::AddItem}, {"Cols", 2}, {"DataFieldToDisplay", "Column 1"}};
        all.insert(all.end(), properties.begin(), properties.end());
        HostedControl& combo = form_.Load(ControlType::Combo, Design(ControlType::Combo, [&](HostedControl& designed) {
                                              for (const auto& [name, value] : all) designed.Put(name, value);
                                          }));
        for (const Texts& row : rows) combo.Call("AddItem", row[0] + "\t" + row[1]);
        combo.Focus();
        IgnoreInputEvents(combo);
        combo.Events().Clear();
        combo.Changes().Take();
        return combo;
    }

    MessageBoxes boxes_;
    Form form_{{.formatting = true}};
};

}  // namespace lattix::test
