// What the grid, the combo and the drop-down have in common. Its operations lie in the files named here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controls/base_state.h"
#include "controls/object_safety.h"
#include "controls/source_sinks.h"
#include "controls/transfer_file.h"
#include "data/value_search.h"
#include "engine/grid_engine.h"
#include "framework/font_holder.h"
#include "platform/compound_file.h"
#include "resources/strings.h"

namespace lattix {

class CQVRowStoreCursor;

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
    void PlaceHeadings();

    // base_messages.cpp: the window messages, which a list window passes on through `Deliver` or the handlers below.
public:
    void OnCancelMode() override;

protected:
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
    // QVM_PositionToText, which every control answers with 1: find as you type. Only a list has rows to find.
    virtual void OnPositionToText(const std::string& /*text*/, SearchStart /*start*/) {}

private:
    LRESULT OnPaint(const Message& message);
    void AbandonGesture();
    bool OnChildCommand(int id, int code);
    std::optional<LRESULT> OnPrivateMessage(const Message& message);

    // base_key_routing.cpp
protected:
    bool PreTranslateMessage(MSG& message) override;

private:
    bool RouteKey(const MSG& message);
    bool ForwardIfFocused(const MSG& message);

    // base_binding.cpp: obtaining the cursor and letting go of it. All of these can run host code.
public:
    // Binds or unbinds the source that the DISPID names.
    void BindSource(DISPID id, bool bind);
    // The hidden property through which a container binds the control, and with which the control binds anew.
    DISPID GetBoundPropertyDispid() const;
    bool IsInUnboundEvent() const;

protected:
    // Only attaches the cursor of the present mode, unless there is one, and sets up no columns.
    void BindCursor(DISPID id, ICursor* previousSource = nullptr);
    void UnbindCursor();
    // A cursor has been attached, and the columns are about to be set up.
    virtual void OnDataSourceBound() {}
    // The window has come: binds the own cursor or, at run time, the source that is waiting for it.
    void BindWithWindow();
    // The window is going: unbinds the own cursor or the OLE DB data source.
    void UnbindWithWindow();
    // Lets go of the cursor and the data source, which hold the control through its sinks.
    void ReleaseSource();

private:
    friend class XDataSourceListener;
    friend class XNotifyDBEvents;

    void AdoptBoundCursor();
    ComPtr<ICursor> CreateOwnCursor();
    ComPtr<ICursor> GetContainerCursor(DISPID id);
    void AdviseNotifySink();
    void UnadviseNotifySink();

    // base_columns.cpp: the columns that follow from the cursor, and the fields that follow from the columns.
protected:
    // Builds the columns and the layout after the first binding.
    void SetUpColumnsAfterBind();
    // Gives the own cursor a field for each column that the host has added.
    void SyncOwnCursorColumns();
    // Replaces the own cursor by one without columns or rows.
    void RestartOwnCursor();
    // Matches freshly loaded columns to the fields of the AddItem cursor, and lays the control out.
    void RebindAddItemColumns();

private:
    void CreateAutomaticColumns();
    void AnnounceColumns();
    void SetDefaultDataFields();

    // base_data_source.cpp: the OLE DB data source, and the description of the source's columns.
public:
    ComPtr<IUnknown> GetDataSource() const { return binding_.dataSource; }
    void SetDataSource(const ComPtr<IUnknown>& source);
    const std::string& GetDataMember() const { return binding_.dataMember; }
    void SetDataMember(const std::string& member);
    int16_t MetaDataCount() const { return static_cast<int16_t>(binding_.metadata.Columns().size()); }
    std::string MetaDataName(int16_t index) const { return binding_.metadata.At(index).name; }
    int16_t MetaDataType(int16_t index) const { return static_cast<int16_t>(binding_.metadata.At(index).dataType); }
    int16_t MetaDataLength(int16_t index) const { return static_cast<int16_t>(binding_.metadata.At(index).maxLength); }
    int16_t MetaDataMode() const { return binding_.metadataMode; }
    // For the copy of the control that the layout designer hosts. Writing leaves the control without a cursor.
    HRESULT WriteMetadataStream(IStream& stream);
    void ReadMetadataStream(IStream& stream);

protected:
    void BuildColumnMetadata();

private:
    bool IsContainerBound();
    void OnSourceChanged(bool bind);
    void UnbindDataSource();
    void RebindDataSource();
    ComPtr<IRowsetConverter> Converter();
    ComPtr<ICursor> GetOleDbCursor();
    void ReportBindingError(MessageId error);

    // base_members.cpp: the automation members that the controls share.
public:
    // Only the four collections and AboutBox come with their ids.
    static const MemberCatalog& SharedMembers();
    // The hidden property that `GetBoundPropertyDispid` names.
    static Member BoundSourceMember(DISPID id, const char* name);
    // Describes the value of any font property.
    std::optional<std::string> OnGetDisplayString(DISPID id) override;

    // base_properties.cpp
public:
    // Refuses a get at design time.
    void RequireRunTime() const;
    void SetDataMode(DataMode mode);

protected:
    virtual void SetCols(int16_t count);
    virtual void SetBookmark(const VARIANT& bookmark);

private:
    void OnLayoutPropertyChanged();
    void SetHeadFont(const ComPtr<IFontDisp>& font);
    void SetBorderStyle(BorderStyle style);
    void SetRecordSelectors(bool shown);
    void SetGroupHeaders(bool shown);
    void SetColumnHeaders(bool shown);
    void SetGroupHeadLines(int16_t lines);
    void SetHeadLines(int16_t lines);
    void SetLevelCount(int16_t levels);
    float GetRowHeight() const;
    void SetRowHeight(float height);
    void SetMultiLine(bool multiLine);
    void SetBalloonHelp(bool on);
    void SetAllowAddNew(bool allow);
    void SetAllowDelete(bool allow);
    void SetAllowUpdate(bool allow);
    // Made at its first use.
    CQVStyleSets& StyleSets();
    std::string GetHeadStyleSet() const;
    void SetHeadStyleSet(std::string_view name);
    std::string GetStyleSet() const;
    void SetStyleSet(std::string_view name);
    void SetActiveRowStyleSet(std::string_view name);
    void BindInNewMode();
    int16_t GetCols() const;
    int GetRows() const;
    void SetRows(int count);
    void SetFieldDelimiter(const std::string& text);
    void SetFieldSeparator(const std::string& text);
    void SetDataChanged(bool changed);
    void SetRedraw(bool redraw);
    // The engine hears nothing of the rows added while Redraw is off, and reads them all at once here.
    void TakeDeferredRows(CQVRowStoreCursor& store);
    void SetRow(int16_t slot);
    Variant GetBookmark();
    // LeftGrp counts in groups mode, and LeftCol outside it.
    int16_t GetLeftEntry(bool ofGroups) const;
    void SetLeftEntry(bool ofGroups, int index);

    // base_methods.cpp
protected:
    // The first or the last row has been removed.
    virtual void AfterRemoveItem() {}
    // Any row that RemoveItem named has gone from the store.
    virtual void AfterRowRemoved(const CQVRowStoreCursor& /*store*/, const RemovedOwnRow& /*row*/) {}
    // RemoveAll has emptied the store.
    virtual void AfterAllRowsRemoved() {}
    virtual void LoadLayout(const std::string& path);

private:
    // Null outside AddItem mode, and while the control has no window.
    ComPtr<CQVRowStoreCursor> RowStoreCursor() const;
    // The same, but another mode raises an error.
    ComPtr<CQVRowStoreCursor> RequireAddItemMode() const;
    void AddItem(std::string_view item, const VARIANT& index);
    bool StoreItem(CQVRowStoreCursor& store, std::string_view item, int position);
    void RemoveItem(int index);
    void RemoveAll();
    Variant AddItemBookmark(int index) const;
    int AddItemRowIndex(const VARIANT& bookmark) const;
    void ReBind();
    void RereadUnboundRows();
    void Reset();
    void MoveNext();
    float RowTop(int16_t slot);
    void SaveLayout(const std::string& path, int flags);

    // base_persistence.cpp
protected:
    void DoPropExchange(PropertyExchange& exchange) override;
    ComPtr<Control> CreateLoadChecker() const override;
    // A new control of the same class, with nothing done to it.
    virtual ComPtr<CQVDBBase> CreateBlank() const = 0;
    // The same, and in a transfer to or from the layout designer also Font and HeadFont as blobs.
    void ExchangeWithDesignerFonts(PropertyExchange& exchange);

private:
    void ExchangeSharedProperties(PropertyExchange& exchange);
    void ExchangeAddItemRows(PropertyExchange& exchange);
    void ExchangeStyleSets(PropertyExchange& exchange);
    void RemoveStyleSets();
    void BindToMetadata();
    void ApplyLoadedProperties();
    void ApplyStockColors();
    void TakeDefaultLook();
    void AbandonBinding();

    // base_designer.cpp: the link with the layout designer.
public:
    bool OnProperties(const MSG* message, HWND parent) override;

private:
    // Nothing for a message that is not one of the link's four.
    std::optional<LRESULT> OnDesignerMessage(const Message& message);
    LRESULT OnSaveToGlobal(const Message& message);
    LoadOutcome OnLoadFromGlobal(const Message& message);
    void MarkDesignerWindow(const char* mark, UINT value);
    // The properties and the description of the source's columns, as a compound file. Empty when they cannot be saved.
    std::vector<uint8_t> QVSavePropsToGlobal();
    LoadOutcome QVLoadPropsFromGlobal(std::span<const uint8_t> data);
    void SaveMetadataInfo(NamedStreams& streams);
    void LoadMetadataInfo(const NamedStreams& streams);
    QV_DESIGNER_HEADER QVBuildDesignerHeader() const;
    void QVApplyDesignerHeader(const QV_DESIGNER_HEADER& header);

    // base_wheel.cpp: the mouse wheel, and panning with the middle button.
protected:
    void InitMouseWheel();
    LRESULT OnMouseWheel(const Message& message);
    virtual void ScrollByWheel(int rows, bool byPage);
    // WM_TIMER and the hover tick.
    virtual void OnTimer(UINT id, LPARAM lParam);
    // Without a message the press or release was in the in-cell editor, and fires no event.
    void OnMButtonDown(const Message* message);
    void OnMButtonUp(const Message* message);
    void OnPanningMouseMove();
    // Does nothing unless the control is panning. The pointer is chosen for where the button went up, given in screen
    // coordinates, or else for where the pointer is now.
    void EndPanning(std::optional<POINT> release = std::nullopt);
    // Shows the pointer that is due at that place on the screen, or where the pointer is, without waiting for the mouse
    // to move.
    void RefreshPointer(std::optional<POINT> place = std::nullopt);

private:
    int GetWheelScrollLines() const;
    Answer ScrollWithEvents(int columns, int rows);
    void TakePanningStep();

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
    bool designerTransfer_ = false;  // the properties are going to or coming from the layout designer

private:
    QV_SPECIAL_PROPS specialProps_;
    XObjectSafety objectSafety_{*this};
    XNotifyDBEvents notifySink_{*this};
    XDataSourceListener dataSourceListener_{*this};
    XUnboundOwner unboundOwner_{*this};
};

}  // namespace lattix
