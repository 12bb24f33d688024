/*
 * Answers a form designer's questions about a control by asking the control or its class
 * description. The interface methods check their out parameters and reset them before anything can
 * fail, so that a caller finds no stale pointers after an error. Questions that run the control's
 * code or allocate go through CallControl. ShowPages is the exception: it is called directly, runs
 * a modal dialog and reports only whether that worked.
 */
#include "framework/win32/property_browsing.h"

#include <algorithm>
#include <vector>

#include "framework/win32/control_call.h"

namespace lattix {
namespace {

// The elements start uninitialized, so each must be set before the array is handed out. Until
// release() the holder owns the array, and after that the receiver does.
template <class T>
TaskMemory<T[]> AllocateTaskArray(size_t count) {
    return TaskMemory<T[]>(static_cast<T*>(AllocateTaskMemory(count * sizeof(T)).release()));
}

}  // namespace

bool PropertyBrowsing::ShowPages(HWND parent) {
    // The dialog runs a message loop in which the container may drop its last reference. This one
    // keeps the control alive until PostModalDialog has returned.
    const ComPtr<Control> keepAlive = &control_;
    const auto site = Query<IOleControlSite>(control_.GetClientSite());
    // Only S_OK means the container showed its own frame. S_FALSE, though a success code, falls
    // through to the standard one.
    if (site && site->ShowPropertyFrame() == S_OK) return true;

    // OleCreatePropertyFrame takes a pointer to non-const ids, hence the copy.
    std::vector<CLSID> pages(control_.Class().propertyPages.begin(), control_.Class().propertyPages.end());
    const WideString caption = ToWide(control_.AmbientDisplayName());
    IUnknown* object = &control_;
    control_.PreModalDialog();
    const HRESULT result =
        OleCreatePropertyFrame(parent, 0, 0, caption.c_str(), 1, &object, static_cast<ULONG>(pages.size()),
                               pages.data(), control_.AmbientLocaleID(), 0, nullptr);
    // Runs whether or not the frame could be shown, so that it pairs with PreModalDialog.
    control_.PostModalDialog();
    return SUCCEEDED(result);
}

HRESULT PropertyBrowsing::GetClassInfo(ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    return LoadTypeInfo(control_.Class().classId, LOCALE_NEUTRAL, info);
}

HRESULT PropertyBrowsing::GetGUID(DWORD kind, GUID* id) {
    if (!id) return E_POINTER;
    // The default event interface is the only kind there is; any other gives a zero id and
    // E_INVALIDARG.
    const bool known = kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID;
    *id = known ? control_.Events().SinkId() : GUID{};
    return known ? S_OK : E_INVALIDARG;
}

HRESULT PropertyBrowsing::GetPages(CAUUID* pages) {
    if (!pages) return E_POINTER;
    *pages = {};
    return CallControl(control_, [&] {
        const auto ids = control_.Class().propertyPages;
        auto copy = AllocateTaskArray<CLSID>(ids.size());
        // Filled before the caller's structure is touched. Two pages make a count of 2 and an
        // array of 32 bytes, which the caller frees.
        std::ranges::copy(ids, copy.get());
        *pages = {static_cast<ULONG>(ids.size()), copy.release()};
    });
}

HRESULT PropertyBrowsing::GetDisplayString(DISPID id, BSTR* text) {
    if (!text) return E_POINTER;
    *text = nullptr;
    return CallControl(control_, [&] {
        const auto shown = control_.OnGetDisplayString(id);
        // Detach passes ownership of the string to the caller. Without a text the pointer stays
        // null and the result is S_FALSE.
        if (shown) *text = Bstr(*shown).Detach();
        return shown ? S_OK : S_FALSE;
    });
}

HRESULT PropertyBrowsing::MapPropertyToPage(DISPID, CLSID* page) {
    if (!page) return E_POINTER;
    *page = {};
    return PERPROP_E_NOPAGEAVAILABLE;
}

HRESULT PropertyBrowsing::GetPredefinedStrings(DISPID id, CALPOLESTR* texts, CADWORD* cookies) {
    if (!texts || !cookies) return E_POINTER;
    *texts = {};
    *cookies = {};
    return CallControl(control_, [&] {
        const auto choices = control_.OnGetPredefinedStrings(id);
        // No list at all is S_FALSE, while a list without entries still succeeds with a count of
        // 0.
        if (!choices) return S_FALSE;
        const auto count = static_cast<ULONG>(choices->size());
        auto textItems = AllocateTaskArray<LPOLESTR>(count);
        auto cookieItems = AllocateTaskArray<DWORD>(count);
        // Text and cookie share an index, since the designer hands the cookie of the chosen text
        // back to GetPredefinedValue.
        for (ULONG i = 0; i < count; ++i) {
            textItems[i] = TaskMemoryText((*choices)[i].text);
            cookieItems[i] = (*choices)[i].cookie;
        }
        *texts = {count, textItems.release()};
        *cookies = {count, cookieItems.release()};
        return S_OK;
    });
}

HRESULT PropertyBrowsing::GetPredefinedValue(DISPID id, DWORD cookie, VARIANT* value) {
    if (!value) return E_POINTER;
    VariantInit(value);
    return CallControl(control_, [&] {
        auto chosen = control_.OnGetPredefinedValue(id, cookie);
        // If the cookie matches nothing, the caller keeps the empty variant set above.
        if (chosen) *value = chosen->Detach();
        return chosen ? S_OK : E_INVALIDARG;
    });
}

}  // namespace lattix
