// What a control finds out about its container, tried on the container's site itself.
#include <gtest/gtest.h>

#include "common/host_services.h"
#include "support/site.h"

namespace lattix::test {
namespace {

using Browser = FormOptions::Browser;

TEST(HostDetection, ABrowserIsKnownByItsBindHost) {
    // The two answers are independent: a site with a bind host but no document counts as hosted,
    // yet its level stays None.
    const std::tuple<Browser, bool, BrowserHostLevel> cases[] = {
        {Browser::None, false, BrowserHostLevel::None},
        {Browser::BindHostOnly, true, BrowserHostLevel::None},
        {Browser::Document, true, BrowserHostLevel::HtmlDocument},
        {Browser::Document2, true, BrowserHostLevel::HtmlDocument2},
    };
    for (const auto& [browser, hosted, level] : cases) {
        const auto site = Site::Make({}, {.browser = browser}, "Grid1");
        EXPECT_EQ(HasBindHost(site.Get()), hosted);
        EXPECT_EQ(QVGetBrowserHostLevel(site.Get()), level);
    }
}

TEST(HostDetection, TheFormattingServiceIsFoundThroughTheSite) {
    // A site that offers no formatting gives an empty service, which a caller has to test before
    // using it.
    EXPECT_FALSE(GetFormattingService(Site::Make({}, {}, "Grid1").Get()));
    const auto service = GetFormattingService(Site::Make({}, {.formatting = true}, "Grid1").Get());
    ASSERT_TRUE(service);
    EXPECT_EQ(FormatByHost(*service, Variant(-1234567.5), "Currency", 0), "-$1,234,567.50");
    // The whole part of a date value counts days, 36526 being 1 January 2000, and the fraction is
    // the time: 0.75 of 24 hours is 18:00.
    EXPECT_EQ(FormatByHost(*service, Variant(36526.75), "yyyy-mm-dd hh:nn", 0), "2000-01-01 18:00");
    // Text that a numeric format cannot take gives no result at all, rather than the text
    // unchanged.
    EXPECT_EQ(FormatByHost(*service, Variant("text"), "0.00", 0), std::nullopt);
}

}  // namespace
}  // namespace lattix::test
