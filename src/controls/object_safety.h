// What a control tells a browser about its safety.
#pragma once

#include "framework/inner_object.h"

namespace lattix {

struct IObjectSafety : IUnknown {
    static constexpr IID kIid{0xCB5BDC81, 0x93C1, 0x11CF, {0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0, 0x64}};

    virtual HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD options) = 0;
};

class XObjectSafety final : public InnerObject<IObjectSafety> {
public:
    explicit XObjectSafety(IUnknown& control) : InnerObject(control) {}

    HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) override;
    HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD options) override;

private:
    DWORD options_ = 0;  // one value serves every interface
};

}  // namespace lattix
