// The three ways in which a data source calls its control.
#pragma once

#include "data/data_source.h"
#include "data/unbound_cursor.h"
#include "framework/inner_object.h"

namespace lattix {

class CQVDBBase;

// Turns the phases of a cursor's change into the control's update events and the engine's reactions.
class XNotifyDBEvents final : public InnerObject<INotifyDBEvents> {
public:
    explicit XNotifyDBEvents(CQVDBBase& control);

    HRESULT STDMETHODCALLTYPE OKToDo(DWORD events, ULONG count, DBNOTIFYREASON* reasons) override;
    HRESULT STDMETHODCALLTYPE Cancelled(DWORD, ULONG, DBNOTIFYREASON*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SyncBefore(DWORD, ULONG, DBNOTIFYREASON*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AboutToDo(DWORD, ULONG, DBNOTIFYREASON*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE FailedToDo(DWORD events, ULONG count, DBNOTIFYREASON* reasons) override;
    HRESULT STDMETHODCALLTYPE SyncAfter(DWORD events, ULONG count, DBNOTIFYREASON* reasons) override;
    HRESULT STDMETHODCALLTYPE DidEvent(DWORD events, ULONG count, DBNOTIFYREASON* reasons) override;

private:
    CQVDBBase& control_;
};

class XDataSourceListener final : public InnerObject<IDataSourceListener> {
public:
    explicit XDataSourceListener(CQVDBBase& control);

    HRESULT STDMETHODCALLTYPE dataMemberChanged(BSTR member) override;
    HRESULT STDMETHODCALLTYPE dataMemberAdded(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE dataMemberRemoved(BSTR) override { return S_OK; }

private:
    CQVDBBase& control_;
};

class XUnboundOwner final : public UnboundOwner {
public:
    explicit XUnboundOwner(CQVDBBase& control) : control_(control) {}

    ComPtr<IUnknown> HoldOwner() override;
    void FireUnboundEvent(DISPID event, std::span<EventArgument> arguments) override;
    std::optional<int> UnboundMoveTarget() override;
    void ReportBookmarkType(VARTYPE type) override;
    std::string AskColumnCaption(int column) override;

private:
    CQVDBBase& control_;
};

}  // namespace lattix
