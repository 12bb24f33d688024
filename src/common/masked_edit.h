// The masked-edit component, qvmedt32.dll, which checks and formats what is typed into an edit window.
#pragma once

#include "platform/com.h"

namespace lattix {

inline constexpr CLSID kClsidMaskedEdit{0xD3A6F170, 0x4C19, 0x11D1, {0xA6, 0xB2, 0x00, 0x00, 0xF3, 0x28, 0x6E, 0x1D}};

// The answer of `HandleMessage` for a message that the component has dealt with.
inline constexpr HRESULT kMaskHandledMessage = 1;
// The answer of `QueryMessage` for a message that the component wants to see.
inline constexpr HRESULT kMaskWantsMessage = 0;
// The bit of `GetState` that is set while a mask governs the text.
inline constexpr DWORD kMaskActive = 1;
// Through `SendEditMessage`: answers ES_READONLY for a read-only window, else 0.
inline constexpr UINT kMaskQueryReadOnly = WM_USER + 78;

// What `FormatText` makes its text for.
enum class MaskFormat : int {
    Editing,  // a value becomes display text, or the text is read in the middle of an edit
    Accepted  // the edit is over and the text becomes the value
};

// The slots are fixed; the reserved ones are never called.
struct IQVMaskedEdit : IUnknown {
    static constexpr IID kIid{0xD3A6F180, 0x4C19, 0x11D1, {0xA6, 0xB2, 0x00, 0x00, 0xF3, 0x28, 0x6E, 0x1D}};

    // Null is no mask.
    virtual HRESULT STDMETHODCALLTYPE SetMask(BSTR mask, BOOL applyNow) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved7() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved9() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved10() { return E_NOTIMPL; }
    // Shown in the empty positions of the mask.
    virtual HRESULT STDMETHODCALLTYPE SetPromptChar(char character) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved12() { return E_NOTIMPL; }
    // Whether the prompt characters belong to the value.
    virtual HRESULT STDMETHODCALLTYPE SetPromptInclude(BOOL include) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved14() { return E_NOTIMPL; }
    // A `ClipMode` value.
    virtual HRESULT STDMETHODCALLTYPE SetClipMode(int mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved16() { return E_NOTIMPL; }
    // The sink answers `IQVMaskedEditSink`; null detaches it.
    virtual HRESULT STDMETHODCALLTYPE SetSink(IUnknown* sink, DWORD reserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved18() { return E_NOTIMPL; }
    // Also takes `QVM_MaskRefresh`, `QVM_MaskSetFocus` and `QVM_MaskKillFocus`.
    virtual HRESULT STDMETHODCALLTYPE HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryMessage(UINT message) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved21() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved22() { return E_NOTIMPL; }
    // Turns a value into display text, or display text into a value. The caller frees the result.
    virtual HRESULT STDMETHODCALLTYPE FormatText(BSTR text, BSTR* formatted, BOOL promptInclude, MaskFormat format) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved24() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved25() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetState(DWORD* state) = 0;
};

// The component's way back to the edit window. It sends `QVM_MaskedTextChange` there when it has changed the text.
struct IQVMaskedEditSink : IUnknown {
    static constexpr IID kIid{0xD3A6F190, 0x4C19, 0x11D1, {0xA6, 0xB2, 0x00, 0x00, 0xF3, 0x28, 0x6E, 0x1D}};

    // Both can run host code, which may destroy the window or change the mask.
    virtual HRESULT STDMETHODCALLTYPE OnValidationError(BSTR* invalidText, int16_t startPosition) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendEditMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
};

}  // namespace lattix
