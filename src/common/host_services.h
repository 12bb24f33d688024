// Services that only some containers offer: number formatting, and those by which a web browser gives itself away.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/variant.h"

namespace lattix {

struct IVBFormat : IUnknown {
    static constexpr IID kIid{0x9849FD60, 0x3768, 0x101B, {0x8D, 0x72, 0xAE, 0x61, 0x64, 0xFF, 0xE3, 0xCF}};

    virtual HRESULT STDMETHODCALLTYPE Format(VARIANT* value, BSTR format, void* buffer, uint16_t bufferSize,
                                             LCID locale, int16_t firstDayOfWeek, uint16_t firstWeekOfYear,
                                             uint16_t* length) = 0;
};

// On the client site: hands out the host's own objects.
struct IHostObjects : IUnknown {
    static constexpr IID kIid{0x91733A60, 0x3F4C, 0x101B, {0xA3, 0xF6, 0x00, 0xAA, 0x00, 0x34, 0xE4, 0xE9}};

    virtual HRESULT STDMETHODCALLTYPE GetHostObject(REFIID iid, void** object, DWORD reserved) = 0;
};

// On the client site: the system's IServiceProvider.
struct IHostServices : IUnknown {
    static constexpr IID kIid{0x6D5140C1, 0x7436, 0x11CE, {0x80, 0x34, 0x00, 0xAA, 0x00, 0x60, 0x09, 0xFA}};

    virtual HRESULT STDMETHODCALLTYPE QueryService(const GUID& service, REFIID iid, void** object) = 0;
};

// Null when the site is null or its container does not format.
ComPtr<IVBFormat> GetFormattingService(IUnknown* clientSite);
// Nothing when the host refuses the value or the format.
std::optional<std::string> FormatByHost(IVBFormat& service, const VARIANT& value, std::string_view format, LCID locale);

// Which document interface the web page around the control offers.
enum class BrowserHostLevel { None = 0, HtmlDocument = 3, HtmlDocument2 = 4 };
BrowserHostLevel QVGetBrowserHostLevel(IUnknown* clientSite);

// Whether the container resolves addresses for its controls, as every browser does.
bool HasBindHost(IUnknown* clientSite);

}  // namespace lattix
