// The print library, qvprn32.dll, which has the dialogs, the printer and the document, and calls the grid back to draw.
#pragma once

#include "output/print_settings.h"
#include "platform/com.h"

namespace lattix {

inline constexpr CLSID kClsidPrintJob{0x5A2C7B11, 0x2F93, 0x11D1, {0xB3, 0xA9, 0x00, 0x00, 0xE1, 0x47, 0x2D, 0x86}};

// The grid's side. Every operation but the two notices can run host code.
struct IQVPrintCallback : IUnknown {
    static constexpr IID kIid{0xC8D3A4E6, 0x2F97, 0x11D1, {0xB3, 0xA9, 0x00, 0x00, 0xE1, 0x47, 0x2D, 0x86}};

    // The host may change the settings in both. A failure means that it has refused the job.
    virtual HRESULT STDMETHODCALLTYPE PrintInitialize(QV_PRINT_SETTINGS* settings) = 0;
    virtual HRESULT STDMETHODCALLTYPE PrintBegin(DWORD reserved, QV_PRINT_SETTINGS* settings) = 0;
    virtual HRESULT STDMETHODCALLTYPE SettingsNoticeA(DWORD, QV_PRINT_SETTINGS) { return S_OK; }
    // Draws every page; `reference` measures like the pages. A failure is the library's to report. A job that stops
    // for an error that was reported already need not fail, but never gets its last `EndPage`.
    virtual HRESULT STDMETHODCALLTYPE PrintPages(HDC reference, QV_PRINT_SETTINGS* settings) = 0;
    virtual HRESULT STDMETHODCALLTYPE SettingsNoticeB(DWORD, QV_PRINT_SETTINGS) { return S_OK; }
    // `error` is a `MessageId`.
    virtual HRESULT STDMETHODCALLTYPE PrintError(LONG error, DWORD reserved) = 0;
};

struct IQVPrintJob : IUnknown {
    static constexpr IID kIid{0x5A2C7B12, 0x2F93, 0x11D1, {0xB3, 0xA9, 0x00, 0x00, 0xE1, 0x47, 0x2D, 0x86}};

    virtual HRESULT STDMETHODCALLTYPE SetCallback(IQVPrintCallback* callback) = 0;
    // Runs the whole job on this thread. `flags` holds `PrintFlags`.
    virtual HRESULT STDMETHODCALLTYPE Print(HWND owner, int16_t flags, BOOL showSetupDialog, BOOL showPrintDialog) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }
    // Without `PrintOption::JobContinues` it ends the document too. It makes no page where none was begun.
    virtual HRESULT STDMETHODCALLTYPE EndPage(QV_PRINT_SETTINGS* settings) = 0;
    // The page being printed, mapped to HIMETRIC. It may be asked for any number of times.
    virtual HRESULT STDMETHODCALLTYPE GetPrinterDC(HDC* dc) = 0;
};

}  // namespace lattix
