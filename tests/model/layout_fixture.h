// A layout with a bare control and, in place of the grid engine, a host that notes what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/control.h"
#include "model/columns.h"
#include "model/style_sets.h"

namespace lattix::test {

class RecordingHost final : public LayoutHost {
public:
    void RepositionEditor() override { Note("RepositionEditor"); }
    void ScrollFullyLeft() override { Note("ScrollFullyLeft"); }
    bool IsColumnNameFree(std::string_view name) override { return groups->IsColumnNameFree(name); }

    void SetCellText(CQVColumn&, const std::string& text) override { Note("SetCellText " + text); }
    std::string GetCellTextAt(CQVColumn&, const VARIANT&) override { return storedText; }
    void ChangeColumnLevel(CQVColumn&, int level) override { Note("ChangeColumnLevel", level); }
    int GetColumnGroup(CQVColumn& column) override { return groups->FindObjectPosition(column).group; }
    void SetColumnGroup(CQVColumn&, int index) override { Note("SetColumnGroup", index); }
    void OnColumnEditStyleChanged(CQVColumn&, EditorStyle style) override {
        Note("OnColumnEditStyleChanged", static_cast<int>(style));
    }

    int GetColumnPosition(CQVColumn& column) override {
        return groups->GetFlatColumnPosition(groups->FindObjectPosition(column));
    }
    void SetColumnPosition(CQVColumn&, int position) override { Note("SetColumnPosition", position); }
    void SetColumnSelected(CQVColumn&, bool selected) override { Note("SetColumnSelected", selected); }
    void SetColumnVisible(CQVColumn&, bool visible) override { Note("SetColumnVisible", visible); }
    void OnColumnWidthChanged(CQVColumn&) override { Note("OnColumnWidthChanged"); }

    int GetGroupPosition(CQVGroup& group) override { return groups->FindObjectPosition(group); }
    void SetGroupPosition(CQVGroup&, int position) override { Note("SetGroupPosition", position); }
    void SetGroupSelected(CQVGroup&, bool selected) override { Note("SetGroupSelected", selected); }
    void SetGroupVisible(CQVGroup&, bool visible) override { Note("SetGroupVisible", visible); }
    void OnGroupWidthChanged(CQVGroup&) override { Note("OnGroupWidthChanged"); }

    CQVGroups* groups = nullptr;
    std::vector<std::string> calls;
    std::string storedText;        // of every cell that is off screen
    std::function<void()> onCall;  // stands for the event handlers that a call can run

private:
    void Note(const std::string& call, int argument) { Note(call + " " + std::to_string(argument)); }
    void Note(const std::string& call) {
        calls.push_back(call);
        if (const auto handler = std::exchange(onCall, {})) handler();
    }
};

// Cuts the link when it goes, as the real controls do, and keeps the private messages that it is sent.
class LayoutControl final : public Control {
public:
    explicit LayoutControl(LayoutLink link);

    const DispatchTable& Table() const override;
    const ControlClass& Class() const override;
    const EventTable& GetEventMap() const override;
    void OnDraw(Canvas&, const RECT&, const RECT&) override {}

    std::vector<UINT> messages;

private:
    ~LayoutControl() override { link_.Cut(); }

    LRESULT WindowProc(const Message& message) override;

    LayoutLink link_;
};

// Run time, outside groups mode, without columns. Four slots of 20 pixels start at y = 20, and three hold rows.
// Without a container, widths at the automation boundary are HIMETRIC.
class LayoutFixture : public testing::Test {
protected:
    using Calls = std::vector<std::string>;

    static constexpr RECT kGridRect{0, 0, 600, 120};
    static constexpr int kRowHeight = 20;
    static constexpr int kSlotCount = 4;

    LayoutFixture();
    ~LayoutFixture() override;

    CQVGridSettings& Settings() const { return link_.Settings(); }
    CQVRowList& Rows() const { return link_.Rows(); }

    // Appends a column and gives it 100 pixels.
    ComPtr<CQVColumn> AddColumn();
    // Makes the style set at its first mention.
    CQVStyleSetData& StyleSet(const char* name);

    // Calls by name, as a host does. A failure fails the test; the last two answer the error's number, or 0.
    static Variant Get(AutomationObject& object, const char* name, std::vector<Variant> arguments = {});
    static std::string GetText(AutomationObject& object, const char* name, std::vector<Variant> arguments = {});
    static void Put(AutomationObject& object, const char* name, Variant value);
    static int TryGet(AutomationObject& object, const char* name, std::vector<Variant> arguments = {});
    static int TryPut(AutomationObject& object, const char* name, Variant value, std::vector<Variant> indexes = {});

    GdiCacheReference gdiCache_;
    LayoutLink link_;
    RecordingHost engine_;
    ComPtr<LayoutControl> control_ = MakeCom<LayoutControl>(link_);
    ComPtr<CQVGroups> groups_;
    ComPtr<CQVColumns> columns_;
};

}  // namespace lattix::test
