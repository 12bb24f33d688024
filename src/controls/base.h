// What the grid, the combo and the drop-down have in common. Its operations lie in the files named here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controls/base_state.h"
#include "controls/object_safety.h"
#include "engine/grid_engine.h"
#include "framework/font_holder.h"

namespace lattix {

class CQVDBBase : public EngineHost {
public:
    static constexpr uint32_t kPersistedVersion = 0x00030008;

    // base.cpp: the control's life, and its answers to the container.
public:
    CQVGridEngine& Engine() { return engine_; }
    const CQVGridEngine& Engine() const { return engine_; }
    DataMode GetDataMode() const override { return properties_.dataMode; }
    // Starts as the ambient font.
    FontHolder& HeadFont();
    // A property of the container's extended control; nothing when it has none of that name.
    std::optional<Variant> GetExtendedProperty(std::string_view name) const;
    bool IsHostedInBrowser() const;

    void InvalidateDisplay(const RECT* rect = nullptr) override;
    int ShowMessageBox(const std::string& text, const std::string& caption, UINT type) override;
    void FireInitColumnProps() override;
    void OnFreezeEvents(bool freeze) override;

protected:
    CQVDBBase(const IID& eventsId, ControlKind kind);
    ~CQVDBBase() override;

    IUnknown* GetInterfaceHook(REFIID iid) override;
    void OnFinalRelease() override;
    void OnSetClientSite() override;
    void OnEventAdvise(bool advise) override;
    void OnResetState() override;
    bool OnSetExtent(SIZE& extent) override;
    void OnBackColorChanged() override;
    void OnForeColorChanged() override;
    void OnEnabledChanged() override;
    void OnTextChanged() override;
    void OnFontChanged() override;
    virtual void OnBorderStyleChanged();

    // base_layout.cpp: measuring, placing the headings, and painting.
public:
    // Without a height for each level of a row, in pixels, the present one stays.
    void RecalcLayout(std::optional<int> levelHeight = {}, bool refetch = true);
    // Lays the control out and repaints it, once there is a layout.
    void RelayoutIfReady();
    void OnDraw(Canvas& canvas, const RECT& bounds, const RECT& invalid) override;
    void OnDrawMetafile(Canvas& canvas, const RECT& bounds) override;
    void DrawGrid(Canvas& canvas, const RECT& bounds, const RECT& invalid);
    // Lays out a control that is not going to be painted: a list, or a grid that the container has made invisible.
    void PrimeLayout();

protected:
    void ClearRecordSelectorFrame();

private:
    static int StandardRecordSelectorWidth();
    void MeasureFonts();
    void PlaceGroupHeadings(POINT origin, int height);
    void PlaceColumnHeadings(int levelHeight);
    void FollowScrollBarWidth();

    // base_messages.cpp: the window messages, which a list window passes on through `Deliver` or the handlers below.
public:
    void OnCancelMode() override;

protected:
    bool PreTranslateMessage(MSG& message) override;
    LRESULT WindowProc(const Message& message) override;
    void OnKeyDownEvent(int key, int shift) override;
    void OnKeyPressEvent(int character) override;

    LRESULT OnCreate(const Message& message);
    LRESULT OnDestroy(const Message& message);
    LRESULT OnSetFocus(const Message& message);
    LRESULT OnKillFocus(const Message& message);
    LRESULT OnKeyDown(const Message& message);
    LRESULT OnLButtonDown(const Message& message);
    LRESULT OnLButtonUp(const Message& message);
    LRESULT OnLButtonDblClk(const Message& message);
    LRESULT OnMouseMove(const Message& message);
    // WM_HSCROLL and WM_VSCROLL.
    LRESULT OnScroll(const Message& message);
    void OnLayoutChanged(bool clearSelection);
    void OnPositionToText(const std::string& text, bool suspendFindFlag);

private:
    LRESULT OnPaint(const Message& message);
    bool OnChildCommand(int id, int code);
    std::optional<LRESULT> OnPrivateMessage(const Message& message);
    bool RouteKey(MSG& message);
    bool ForwardIfFocused(const MSG& message);

    // base_binding.cpp: the data source, its notifications, and the columns that follow from it.
public:
    // Binds or unbinds the source that the DISPID names; 0 is the control's own cursor.
    void BindSource(DISPID id, bool bind);

protected:
    // Builds the columns and the layout after the first binding.
    void SetUpColumnsAfterBind();
    void ResetFirstGroupHeadingRect();
    // Gives the own cursor a field for each column that the host has added.
    void SyncOwnCursorColumns();
    // The window is going: unbinds the own cursor or the OLE DB data source.
    void UnbindWithWindow();
    // The control is going: lets go of the cursor and the data source.
    void ReleaseSource();

    // base_properties.cpp, base_methods.cpp: the automation members that the controls share.
public:
    // base_persistence.cpp
protected:
    void DoPropExchange(PropertyExchange& exchange) override;

    // base_wheel.cpp: the mouse wheel, and panning with the middle button.
protected:
    void InitMouseWheel();
    // WM_TIMER and the hover tick.
    virtual void OnTimer(UINT id, LPARAM lParam);
    // Without a message the press or release was in the in-cell editor, and fires no event.
    void OnMButtonDown(const Message* message);
    void OnMButtonUp(const Message* message);
    void OnPanningMouseMove();
    // Does nothing unless the control is panning.
    void EndPanning();

protected:
    FontHolder headFont_{[this] { NotifyFontChanged(); }};
    CQVGridEngine engine_;
    SharedProperties properties_;
    ControlLayout layout_;
    InitColumnPropsState initColumnProps_;
    BindingState binding_;
    ClickState click_;
    WheelState wheel_;
    PanningState panning_;

private:
    XObjectSafety objectSafety_{*this};
};

}  // namespace lattix
