#include <shlobj.h>

#include <utility>

#include "platform/com.h"
#include "platform/drop_site.h"
#include "platform/win32/global_text.h"

namespace lattix {
namespace {

FORMATETC TextFormat() {
    return {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

bool OffersText(IDataObject* data) {
    FORMATETC format = TextFormat();
    return data && data->QueryGetData(&format) == S_OK;
}

std::optional<std::string> TextOf(IDataObject* data) {
    FORMATETC format = TextFormat();
    STGMEDIUM medium{};
    if (!data || FAILED(data->GetData(&format, &medium))) return std::nullopt;
    auto text = medium.tymed == TYMED_HGLOBAL ? ReadGlobalText(medium.hGlobal) : std::nullopt;
    ReleaseStgMedium(&medium);
    return text;
}

class DropTarget final : public ComObject<IDropTarget> {
public:
    explicit DropTarget(std::shared_ptr<DropSite> site) : site_(std::move(site)) {}

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override {
        return Answer(effect, [&](DropSite& site) {
            return site.Enter(OffersText(data), keys, {at.x, at.y}, *effect);
        });
    }

    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override {
        return Answer(effect, [&](DropSite& site) { return site.Over(keys, {at.x, at.y}, *effect); });
    }

    HRESULT STDMETHODCALLTYPE DragLeave() override {
        DWORD unused = 0;
        return Answer(&unused, [](DropSite& site) {
            site.Leave();
            return DROPEFFECT_NONE;
        });
    }

    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override {
        return Answer(effect, [&](DropSite& site) { return site.Drop(TextOf(data), keys, {at.x, at.y}, *effect); });
    }

private:
    template <class Step>
    HRESULT Answer(DWORD* effect, Step step) {
        if (!effect) return E_INVALIDARG;
        const ComPtr<IDropTarget> keepAlive(this);
        try {
            *effect = step(*site_);
            return S_OK;
        } catch (...) {
            *effect = DROPEFFECT_NONE;
            return E_UNEXPECTED;
        }
    }

    std::shared_ptr<DropSite> site_;
};

class DraggedText final : public ComObject<IDataObject, IDropSource> {
public:
    explicit DraggedText(std::string_view text) : text_(text) {}

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override {
        if (escapePressed || (keys & MK_RBUTTON)) return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }

    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        if (!format) return E_INVALIDARG;
        const bool matches = format->cfFormat == CF_TEXT && (format->tymed & TYMED_HGLOBAL);
        return matches && format->dwAspect == DVASPECT_CONTENT ? S_OK : DV_E_FORMATETC;
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!medium) return E_INVALIDARG;
        *medium = {};
        if (const HRESULT offered = QueryGetData(format); offered != S_OK) return offered;
        medium->hGlobal = MakeGlobalText(text_).release();
        if (!medium->hGlobal) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        if (!formats) return E_INVALIDARG;
        *formats = nullptr;
        const FORMATETC format = TextFormat();
        return direction == DATADIR_GET ? SHCreateStdEnumFmtEtc(1, &format, formats) : E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    std::string text_;
};

}  // namespace

bool DropSite::Register(const std::shared_ptr<DropSite>& site) {
    return SUCCEEDED(RegisterDragDrop(site->Host().Handle(), MakeCom<DropTarget>(site).Get()));
}

void DropSite::Revoke(WindowRef window) {
    RevokeDragDrop(window.Handle());
}

DWORD DropSite::RunDrag(WindowRef, std::string_view text, DWORD allowed) {
    const auto dragged = MakeCom<DraggedText>(text);
    DWORD effect = DROPEFFECT_NONE;
    const bool dropped = DoDragDrop(dragged.Get(), dragged.Get(), allowed, &effect) == DRAGDROP_S_DROP;
    return dropped ? effect : DROPEFFECT_NONE;
}

}  // namespace lattix
