// The data grid control.
#pragma once

#include "controls/base.h"
#include "controls/property_browser.h"
#include "platform/accelerator_table.h"

namespace lattix {

// The methods that scripts call are private here, because containers reach them through the table
// that Members() builds. That table takes their addresses, so changing a parameter or result type
// also changes what containers see.
class CQVDBGrid final : public CQVDBBase {
public:
    CQVDBGrid();

    // Both tables are static and shared by the grids of the process. Table() and GetEventMap()
    // only hand them to the base.
    static const DispatchTable& Members();
    static const EventTable& EventMembers();

    const DispatchTable& Table() const override { return Members(); }
    const EventTable& GetEventMap() const override { return EventMembers(); }
    const ControlClass& Class() const override;

    void OnDraw(Canvas& canvas, const RECT& bounds, const RECT& invalid) override;
    void OnGetControlInfo(CONTROLINFO& info) override;
    void OnMnemonic(const MSG& message) override;
    std::optional<std::vector<PredefinedString>> OnGetPredefinedStrings(DISPID id) override;
    std::optional<Variant> OnGetPredefinedValue(DISPID id, DWORD cookie) override;

private:
    // Nested in the grid so that it can reach the private fonts, properties and engine that a
    // print job needs.
    class XPrintCallback;

    IUnknown* GetInterfaceHook(REFIID iid) override;
    ComPtr<CQVDBBase> CreateBlank() const override;
    void PreCreateWindow(WindowOptions& options) override;
    LRESULT WindowProc(const Message& message) override;
    void DoPropExchange(PropertyExchange& exchange) override;
    void ExchangePageFont(PropertyExchange& exchange, const std::string& name, FontHolder& font);

    // Either font starts as the ambient one.
    FontHolder& PageFont(FontHolder& font) const;
    void SetPageFont(FontHolder& font, const ComPtr<IFontDisp>& value);
    void SetBookmark(const VARIANT& bookmark) override;
    int GetHwndEdit() const;
    bool GetDroppedDown() const;

    void Refresh();
    // A step of Refresh and not a member for scripts, so it is missing from the dispatch table.
    bool FollowDisplayFields();
    bool Update();
    std::string DeleteSelected();
    int AddNew();
    int CancelUpdate();
    // Does nothing while a job of this grid runs.
    void PrintData(int16_t flags, bool showSetupDialog, bool showPrintDialog, const VARIANT& reserved);
    void Export(ExportType type, ExportFlags flags, const std::string& path, const VARIANT& htmlTemplate,
                const VARIANT& outputFileField);

    // The callback captures this, so the holder is bound to this one grid and must not be handed
    // to another.
    FontHolder pageHeaderFont_{[this] { NotifyFontChanged(); }};
    FontHolder pageFooterFont_{[this] { NotifyFontChanged(); }};
    XCategorizeProperties categories_{*this};
    AcceleratorTable mnemonics_;
    // True from the start of PrintData until it returns. An event handler that calls PrintData
    // during a job therefore gets nothing done instead of starting a second one.
    bool printing_ = false;
};

}  // namespace lattix
