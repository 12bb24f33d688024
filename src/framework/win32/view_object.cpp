#include "framework/win32/view_object.h"

#include <shlobj.h>

#include "framework/win32/control_call.h"
#include "platform/canvas.h"

namespace lattix {
namespace {

constexpr FORMATETC kPictureFormat{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};

// Takes the metafile over. Null when memory is short.
HGLOBAL MakeMetafilePicture(HMETAFILE metafile, SIZE extent) {
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    if (!memory) {
        DeleteMetaFile(metafile);
        return nullptr;
    }
    *static_cast<METAFILEPICT*>(GlobalLock(memory)) = {MM_ANISOTROPIC, extent.cx, extent.cy, metafile};
    GlobalUnlock(memory);
    return memory;
}

}  // namespace

void ViewObject::SendOnChange() {
    const ComPtr<Control> keepAlive = &control_;
    if (const auto sink = viewSink_) {
        if (viewFlags_ & ADVF_ONLYONCE) viewSink_.Reset();
        sink->OnViewChange(DVASPECT_CONTENT, -1);
    }
    if (const auto sinks = dataSinks_) sinks->SendOnDataChange(this, 0, 0);
}

HRESULT ViewObject::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                         BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!dc || !bounds) return E_INVALIDARG;
    const DWORD kind = GetObjectType(dc);
    if (kind == OBJ_METADC || kind == OBJ_ENHMETADC) {
        return DrawMetafile(dc, {bounds->left, bounds->top, bounds->right, bounds->bottom});
    }

    POINT corners[] = {{bounds->left, bounds->top}, {bounds->right, bounds->bottom}};
    LPtoDP(dc, corners, std::size(corners));
    const RECT pixels{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return CallControl(control_, [&] {
        Canvas canvas(dc);
        CanvasState state(canvas);
        state.MapToPixels();
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        state.ClipTo(pixels);
        control_.OnDraw(canvas, pixels, pixels);
    });
}

HRESULT ViewObject::DrawMetafile(HDC dc, const RECT& bounds) {
    return CallControl(control_, [&] {
        Canvas canvas(dc);
        const CanvasState state(canvas);
        control_.OnDrawMetafile(canvas, bounds);
    });
}

HRESULT ViewObject::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) {
    if (!colors) return E_POINTER;
    *colors = nullptr;
    return S_FALSE;
}

HRESULT ViewObject::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
    viewAspects_ = aspects;
    viewFlags_ = flags;
    viewSink_ = sink;
    if (flags & ADVF_PRIMEFIRST) SendOnChange();
    return S_OK;
}

HRESULT ViewObject::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    if (aspects) *aspects = viewAspects_;
    if (flags) *flags = viewFlags_;
    if (sink) *sink = ComPtr<IAdviseSink>(viewSink_).Detach();
    return S_OK;
}

HRESULT ViewObject::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size) {
    if (!size) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    *size = control_.Extent();
    return S_OK;
}

HRESULT ViewObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!medium) return E_POINTER;
    *medium = {};
    if (const HRESULT result = QueryGetData(format); FAILED(result)) return result;

    const ComPtr<Control> keepAlive = &control_;
    const HDC dc = CreateMetaFileA(nullptr);
    if (!dc) return E_OUTOFMEMORY;
    const SIZE size = control_.GetControlSize();
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, size.cx, size.cy, nullptr);
    const HRESULT drawn = DrawMetafile(dc, {0, 0, size.cx, size.cy});
    const HMETAFILE metafile = CloseMetaFile(dc);
    if (!metafile) return E_OUTOFMEMORY;
    if (FAILED(drawn)) {
        DeleteMetaFile(metafile);
        return drawn;
    }
    medium->hMetaFilePict = MakeMetafilePicture(metafile, control_.Extent());
    if (!medium->hMetaFilePict) return E_OUTOFMEMORY;
    medium->tymed = TYMED_MFPICT;
    return S_OK;
}

HRESULT ViewObject::QueryGetData(FORMATETC* format) {
    if (!format) return E_POINTER;
    if (format->cfFormat != kPictureFormat.cfFormat) return DV_E_FORMATETC;
    if (format->dwAspect != kPictureFormat.dwAspect) return DV_E_DVASPECT;
    return format->tymed & kPictureFormat.tymed ? S_OK : DV_E_TYMED;
}

HRESULT ViewObject::GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) {
    if (!format || !canonical) return E_POINTER;
    *canonical = *format;
    canonical->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT ViewObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    if (!formats) return E_POINTER;
    *formats = nullptr;
    return direction == DATADIR_GET ? SHCreateStdEnumFmtEtc(1, &kPictureFormat, formats) : E_NOTIMPL;
}

HRESULT ViewObject::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) {
    if (!format || !sink || !cookie) return E_POINTER;
    *cookie = 0;
    if (!dataSinks_ && FAILED(CreateDataAdviseHolder(dataSinks_.Put()))) return E_OUTOFMEMORY;
    return dataSinks_->Advise(this, format, flags, sink, cookie);
}

HRESULT ViewObject::DUnadvise(DWORD cookie) {
    return dataSinks_ ? dataSinks_->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

HRESULT ViewObject::EnumDAdvise(IEnumSTATDATA** sinks) {
    if (!sinks) return E_POINTER;
    *sinks = nullptr;
    return dataSinks_ ? dataSinks_->EnumAdvise(sinks) : S_OK;
}

}  // namespace lattix
