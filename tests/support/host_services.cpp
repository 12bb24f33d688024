/*
 * Plays the parts of a container that formats values for its controls, or that looks like a
 * browser. OfferHostServices puts the chosen objects on the site, where a control finds them by
 * asking for interfaces. A formatting request passes from Format to FormatValue, which picks the
 * number or the date formatter by the characters of the pattern. The browser side has no behaviour
 * beyond answering which interfaces exist.
 */
#include "support/host_services.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "common/host_services.h"

namespace lattix::test {
namespace {

using Browser = FormOptions::Browser;

constexpr IID kHtmlDocument{0x626FC520, 0xA41E, 0x11CF, {0xA7, 0x31, 0x00, 0xA0, 0xC9, 0x08, 0x26, 0x37}};
constexpr IID kHtmlDocument2{0x332C4425, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
constexpr IID kBindHost{0xFC4801A1, 0x2BA9, 0x11CF, {0xA2, 0x29, 0x00, 0xAA, 0x00, 0x3D, 0x73, 0x52}};

// The pattern must hold at least one # or 0, which FormatValue checks. What stands before the
// first and after the last of them is copied around the digits. 1234.5 with "$#,##0.00" has two
// decimals, becomes 1234.50, then 1,234.50, and ends as $1,234.50.
std::string FormatNumber(double number, const std::string& pattern) {
    const size_t first = pattern.find_first_of("#0");
    const size_t end = pattern.find_last_of("#0") + 1;
    const size_t point = pattern.find('.', first);
    // Without a point, `point` is npos, which is not below `end`, so there are no decimals.
    const int decimals = point < end ? static_cast<int>(end - point - 1) : 0;
    // The sign itself is part of the copied tail: 0.256 with "0.0%" gives 25.6%.
    if (pattern.ends_with('%')) number *= 100;

    // The largest double has 309 digits before its point; snprintf cuts off what does not fit.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::abs(number));
    std::string digits = buffer;
    if (pattern.find(',', first) < end) {
        // Works from the point, or from the end if there is none, to the left: 1234567 becomes
        // 1234,567 and then 1,234,567.
        for (auto at = std::min(digits.find('.'), digits.size()); at > 3;) digits.insert(at -= 3, ",");
    }
    // The minus goes before the prefix, as in -$5.00.
    return (number < 0 ? "-" : "") + pattern.substr(0, first) + digits + pattern.substr(end);
}

std::string FormatDate(double serial, std::string_view pattern) {
    using namespace std::chrono;
    // The serial counts days from 30 December 1899, with the time as the fraction: 1.5 is noon on
    // the 31st. It is rounded to whole seconds before it is split, so that the date and the time
    // agree.
    const sys_seconds moment = sys_days(1899y / December / 30) + round<seconds>(duration<double, days::period>(serial));
    const year_month_day date = floor<days>(moment);
    const hh_mm_ss time(moment - floor<days>(moment));
    const int year = static_cast<int>(date.year());
    const auto month = static_cast<unsigned>(date.month());
    const auto day = static_cast<unsigned>(date.day());
    // The first match is taken, so a longer field must stand before its own beginning: with "yy"
    // ahead of "yyyy", a four-digit year would come out as two short ones. Minutes are "nn"
    // because "mm" is the month.
    const std::pair<std::string_view, int64_t> fields[] = {{"yyyy", year},
                                                           {"yy", year % 100},
                                                           {"mm", month},
                                                           {"m", month},
                                                           {"dd", day},
                                                           {"d", day},
                                                           {"hh", time.hours().count()},
                                                           {"nn", time.minutes().count()},
                                                           {"ss", time.seconds().count()}};
    std::string text;
    while (!pattern.empty()) {
        const auto* field = std::ranges::find_if(fields, [&](const auto& f) { return pattern.starts_with(f.first); });
        const bool isField = field != std::end(fields);
        const size_t width = isField ? field->first.size() : 1;
        const std::string piece = isField ? std::to_string(field->second) : std::string(1, pattern[0]);
        // Pads with zeros to the width of the field and never shortens: month 3 under "mm" gives
        // 03, and day 25 under "d" stays 25. The minimum keeps the unsigned subtraction from
        // wrapping.
        text += std::string(width - std::min(width, piece.size()), '0') + piece;
        pattern.remove_prefix(width);
    }
    return text;
}

// Names are replaced by their patterns first, so they run through the same cases as written
// patterns. Any # or 0 makes a pattern numeric, and it is then not tried as a date. A value that
// does not convert gives nullopt, which Format reports as E_FAIL.
std::optional<std::string> FormatValue(const VARIANT& value, std::string pattern) {
    static const std::map<std::string, std::string> named{
        {"Currency", "$#,##0.00"}, {"Fixed", "0.00"}, {"Standard", "#,##0.00"}, {"Percent", "0.00%"}};
    if (named.contains(pattern)) pattern = named.at(pattern);

    if (pattern == ">" || pattern == "<") {
        auto text = ToText(value);
        if (!text) return std::nullopt;
        for (char& c : *text) c = static_cast<char>(pattern == ">" ? std::toupper(c) : std::tolower(c));
        return text;
    }
    if (pattern.find_first_of("#0") != std::string::npos) {
        if (const auto number = ChangeType(value, VT_R8)) return FormatNumber(number->dblVal, pattern);
    } else if (pattern.find_first_not_of("ymdhns/-.: ") == std::string::npos) {
        if (const auto date = ChangeType(value, VT_DATE)) return FormatDate(date->date, pattern);
    }
    return std::nullopt;
}

class FormattingHost final : public ComObject<IHostObjects, IVBFormat> {
public:
    HRESULT STDMETHODCALLTYPE GetHostObject(REFIID iid, void** object, DWORD) override {
        // One object serves both interfaces, so the formatter is found by querying this same
        // object.
        return QueryInterface(iid, object);
    }

    HRESULT STDMETHODCALLTYPE Format(VARIANT* value, BSTR format, void* buffer, uint16_t bufferSize, LCID, int16_t,
                                     uint16_t, uint16_t* length) override {
        const auto text = FormatValue(*value, ToNarrow(format));
        // `bufferSize` is in bytes and must also cover the terminator. With two-byte characters,
        // 0.50 needs 10 bytes, while the reported length is 8.
        if (!text || (text->size() + 1) * sizeof(OLECHAR) > bufferSize) return E_FAIL;
        const WideString wide = ToWide(*text);
        std::copy_n(wide.c_str(), wide.size() + 1, static_cast<OLECHAR*>(buffer));
        *length = static_cast<uint16_t>(wide.size() * sizeof(OLECHAR));
        return S_OK;
    }
};

// Every service is the page itself. The controls only ask whether its interfaces are there, and call none of them.
class BrowserServices final : public ComObject<IHostServices> {
public:
    explicit BrowserServices(Browser browser) {
        page_->Offer(kBindHost, MakeCom<PropertyTable>());
        page_->Offer(kHtmlDocument, MakeCom<PropertyTable>());
        if (browser == Browser::Document2) page_->Offer(kHtmlDocument2, MakeCom<PropertyTable>());
    }

    HRESULT STDMETHODCALLTYPE QueryService(const GUID&, REFIID iid, void** object) override {
        // The service asked for is ignored; the interface alone decides.
        return page_->QueryInterface(iid, object);
    }

private:
    ComPtr<PropertyTable> page_ = MakeCom<PropertyTable>();
};

}  // namespace

void OfferHostServices(PropertyTable& site, const FormOptions& options) {
    if (options.formatting) site.Offer(IHostObjects::kIid, ComPtr<IHostObjects>(MakeCom<FormattingHost>()));
    // In this case the bind host is on the site itself and no service provider is offered; the
    // other browsers are reached through QueryService.
    if (options.browser == Browser::BindHostOnly) {
        site.Offer(kBindHost, MakeCom<PropertyTable>());
    } else if (options.browser != Browser::None) {
        site.Offer(IHostServices::kIid, MakeCom<BrowserServices>(options.browser));
    }
}

}  // namespace lattix::test
