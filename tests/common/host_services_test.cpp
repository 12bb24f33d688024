#include "common/host_services.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lattix::test {
namespace {

// A site that is also each of the objects that it hands out. It knows further interfaces by the first part of their id.
class Host final : public ComObject<IHostObjects, IHostServices, IVBFormat> {
public:
    explicit Host(std::vector<DWORD> offered) : offered_(std::move(offered)) {}

    IUnknown* Site() { return static_cast<IHostObjects*>(this); }

    HRESULT STDMETHODCALLTYPE GetHostObject(REFIID iid, void** object, DWORD) override {
        return QueryInterface(iid, object);
    }
    HRESULT STDMETHODCALLTYPE QueryService(const GUID& service, REFIID, void** object) override {
        return QueryInterface(service, object);
    }
    // Fills the whole buffer with the first character of the format, and does not end it.
    HRESULT STDMETHODCALLTYPE Format(VARIANT*, BSTR format, void* buffer, uint16_t size, LCID, int16_t, uint16_t,
                                     uint16_t*) override {
        std::fill_n(static_cast<OLECHAR*>(buffer), size, format[0]);
        return format[0] == '?' ? E_FAIL : S_OK;
    }

private:
    IUnknown* FindInterface(REFIID iid) override {
        return std::ranges::count(offered_, iid.Data1) > 0 ? Site() : ComObject::FindInterface(iid);
    }

    std::vector<DWORD> offered_;
};

ComPtr<Host> HostWith(std::vector<DWORD> offered) {
    return MakeCom<Host>(std::move(offered));
}

TEST(HostServices, ABrowserIsKnownByItsDocumentOrItsBindHost) {
    constexpr DWORD kContainer = 0xB722BE00, kDocument = 0x626FC520, kDocument2 = 0x332C4425, kBindHost = 0xFC4801A1;
    EXPECT_EQ(QVGetBrowserHostLevel(nullptr), BrowserHostLevel::None);
    EXPECT_EQ(QVGetBrowserHostLevel(HostWith({kContainer, kDocument2})->Site()), BrowserHostLevel::None);
    EXPECT_EQ(QVGetBrowserHostLevel(HostWith({kContainer, kDocument})->Site()), BrowserHostLevel::HtmlDocument);
    EXPECT_EQ(QVGetBrowserHostLevel(HostWith({kContainer, kDocument, kDocument2})->Site()),
              BrowserHostLevel::HtmlDocument2);

    EXPECT_TRUE(HasBindHost(HostWith({kBindHost})->Site()));
    EXPECT_FALSE(HasBindHost(HostWith({})->Site()));
    EXPECT_FALSE(HasBindHost(nullptr));
}

TEST(HostServices, FormattedTextEndsWithinTheBuffer) {
    const ComPtr<IVBFormat> service = GetFormattingService(HostWith({})->Site());
    ASSERT_TRUE(service);
    EXPECT_EQ(FormatByHost(*service, Variant(1), "#", 0), std::string(512, '#'));
    EXPECT_FALSE(FormatByHost(*service, Variant(1), "?", 0));
}

}  // namespace
}  // namespace lattix::test
