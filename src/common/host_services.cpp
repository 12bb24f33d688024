#include "common/host_services.h"

#include <array>

namespace lattix {
namespace {

constexpr GUID kContainerDispatchService{0xB722BE00, 0x4E68, 0x101B, {0xA2, 0xBC, 0x00, 0xAA, 0x00, 0x40, 0x47, 0x70}};
constexpr IID kHtmlDocument{0x626FC520, 0xA41E, 0x11CF, {0xA7, 0x31, 0x00, 0xA0, 0xC9, 0x08, 0x26, 0x37}};
constexpr IID kHtmlDocument2{0x332C4425, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
// The id of both the interface and its service.
constexpr IID kBindHost{0xFC4801A1, 0x2BA9, 0x11CF, {0xA2, 0x29, 0x00, 0xAA, 0x00, 0x3D, 0x73, 0x52}};

bool Offers(IUnknown* object, const IID& iid) {
    ComPtr<IUnknown> found;
    return object && SUCCEEDED(object->QueryInterface(iid, found.PutVoid())) && found;
}

ComPtr<IUnknown> FindService(IHostServices& services, const GUID& service, const IID& iid) {
    void* found = nullptr;
    if (FAILED(services.QueryService(service, iid, &found))) return nullptr;
    return ComPtr<IUnknown>::Adopt(static_cast<IUnknown*>(found));
}

}  // namespace

ComPtr<IVBFormat> GetFormattingService(IUnknown* clientSite) {
    const auto host = Query<IHostObjects>(clientSite);
    void* service = nullptr;
    if (!host || FAILED(host->GetHostObject(IVBFormat::kIid, &service, 0))) return nullptr;
    return ComPtr<IVBFormat>::Adopt(static_cast<IVBFormat*>(service));
}

std::optional<std::string> FormatByHost(IVBFormat& service, const VARIANT& value, std::string_view format,
                                        LCID locale) {
    // Whether the host counts the size in bytes or in characters, the last character stays a NUL.
    constexpr uint16_t kBufferSize = 512;
    std::array<OLECHAR, kBufferSize + 1> buffer{};

    Variant argument(value);
    uint16_t length = 0;
    if (FAILED(service.Format(&argument, Bstr(format).Get(), buffer.data(), kBufferSize, locale, 0, 0, &length))) {
        return std::nullopt;
    }
    return ToNarrow(buffer.data());
}

BrowserHostLevel QVGetBrowserHostLevel(IUnknown* clientSite) {
    const auto services = Query<IHostServices>(clientSite);
    if (!services) return BrowserHostLevel::None;

    const auto document = FindService(*services, kContainerDispatchService, IidOf<IDispatch>());
    if (!Offers(document.Get(), kHtmlDocument)) return BrowserHostLevel::None;
    return Offers(document.Get(), kHtmlDocument2) ? BrowserHostLevel::HtmlDocument2 : BrowserHostLevel::HtmlDocument;
}

bool HasBindHost(IUnknown* clientSite) {
    const auto services = Query<IHostServices>(clientSite);
    return services ? FindService(*services, kBindHost, kBindHost) != nullptr : Offers(clientSite, kBindHost);
}

}  // namespace lattix
