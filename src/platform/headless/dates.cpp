/*
 * Turns automation dates into US English text and back, by way of a day number counted from
 * kDayZero and the seconds since midnight. Going out, VariantTimeToSystemTime splits the date into
 * a SYSTEMTIME and FormatDate chooses which halves to show. Coming in, ParseDate cuts the text
 * into numbers and words, DateParts sorts them into a day and a time, and Combine joins the two.
 * Text that does not fit yields no value.
 */
#include "platform/headless/dates.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/locale.h"
#include "platform/text.h"

namespace lattix {
namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr sys_days kDayZero = year{1899} / 12 / 30;
constexpr int kSecondsPerDay = 24 * 60 * 60;

constexpr std::array<std::string_view, 12> kMonthNames{"january",   "february", "march",    "april",
                                                       "may",       "june",     "july",     "august",
                                                       "september", "october",  "november", "december"};

std::optional<int> DayNumber(int y, int m, int d) {
    // Two digits mean 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
    if (y < 100) y += y < 50 ? 2000 : 1900;
    // Checked before the chrono types are built, because month and day need not hold a number
    // above 255 and could turn it into a valid one.
    if (y > 9999 || m > 12 || d > 31) return std::nullopt;
    const year_month_day date{year{y}, month(m), day(d)};
    if (!date.ok()) return std::nullopt;
    return (sys_days(date) - kDayZero).count();
}

// The fraction is the time of day even before day zero.
DATE Combine(int dayNumber, int seconds) {
    const double fraction = static_cast<double>(seconds) / kSecondsPerDay;
    // Day -2 at 6:00 is -2.25, not -1.75.
    return dayNumber < 0 ? dayNumber - fraction : dayNumber + fraction;
}

// Expects seconds from 0 to 86399; 3725 gives 1:02:05.
SYSTEMTIME Split(sys_days date, int seconds) {
    const year_month_day parts(date);
    return {WORD(int(parts.year())),
            WORD(unsigned(parts.month())),
            WORD(std::chrono::weekday(date).c_encoding()),
            WORD(unsigned(parts.day())),
            WORD(seconds / 3600),
            WORD(seconds / 60 % 60),
            WORD(seconds % 60),
            0};
}

std::string TimeText(const SYSTEMTIME& time, bool withSeconds) {
    const auto twoDigits = [](int number) { return (number < 10 ? ":0" : ":") + std::to_string(number); };
    return std::to_string((time.wHour + 11) % 12 + 1) + twoDigits(time.wMinute) +
           (withSeconds ? twoDigits(time.wSecond) : "") + (time.wHour < 12 ? " AM" : " PM");
}

// The numbers and words of a text, sorted into those of the day and those of the time.
struct DateParts {
    bool AddWord(std::string_view word) {
        if (word == "am" || word == "pm") {
            // A bare number counts as part of the date until am or pm claims it. In "May 3 5 pm"
            // the date holds 3 and 5, and the 5 moves over to become 17.
            if (time.empty() && !date.empty()) {
                time.push_back(date.back());
                date.pop_back();
            }
            if (time.empty()) return false;
            // 12 am becomes 0 and 12 pm stays 12. An hour above 12 is left alone.
            if (time[0] <= 12) time[0] = time[0] % 12 + (word == "pm" ? 12 : 0);
            return true;
        }
        for (int i = 0; i < std::ssize(kMonthNames); ++i) {
            // False for a second month name, which makes the whole parse fail.
            if (word == kMonthNames[i] || word == kMonthNames[i].substr(0, 3))
                return std::exchange(namedMonth, i + 1) == 0;
        }
        return false;
    }

    std::optional<int> Day() const {
        std::vector<int> n = date;
        if (namedMonth) {
            // Beside a named month, a number above 31 can only be the year, so 1999 May 5 is put
            // in the order 5, 5, 1999.
            if (n.size() == 2 && n[0] > 31) std::swap(n[0], n[1]);
            n.insert(n.begin(), namedMonth);
        }
        if (n.empty()) return time.empty() ? std::nullopt : std::optional(0);
        if (n.size() == 2 && n[1] > 31) return DayNumber(n[1], n[0], 1);
        if (n.size() == 2) n.push_back(LocalTime().wYear);
        if (n.size() != 3) return std::nullopt;
        // The first order that gives a real date wins. 13/5/2020 has no month 13 and then no day
        // 2020, so it ends as 13 May 2020.
        if (const auto monthFirst = DayNumber(n[2], n[0], n[1])) return monthFirst;
        if (const auto yearFirst = DayNumber(n[0], n[1], n[2])) return yearFirst;
        return DayNumber(n[2], n[1], n[0]);
    }

    std::optional<int> Seconds() const {
        std::vector<int> n = time;
        n.resize(3);
        // The size is checked on the original list, since resize fills missing parts with zero but
        // would also drop a fourth.
        if (time.size() > 3 || n[0] > 23 || n[1] > 59 || n[2] > 59) return std::nullopt;
        return (n[0] * 60 + n[1]) * 60 + n[2];
    }

    std::vector<int> date;
    std::vector<int> time;
    int namedMonth = 0;
};

}  // namespace

bool headless::IsValidDate(long double date) {
    // NaN fails both comparisons and so is not valid.
    return date > -657435 && date < 2958466;
}

std::optional<std::string> headless::FormatDate(DATE date) {
    SYSTEMTIME time{};
    if (!VariantTimeToSystemTime(date, &time)) return std::nullopt;
    if (std::abs(date) < 1) return TimeText(time, true);
    return ShortDateText(time) + (date == std::trunc(date) ? "" : " " + TimeText(time, true));
}

std::optional<DATE> headless::ParseDate(const std::string& text) {
    constexpr size_t kMostDigits = 4;
    // The added space ends the last token, so end is a real position and lower[end] can be read.
    const std::string lower = ToLower(text) + ' ';
    DateParts parts;
    for (size_t at = 0; (at = lower.find_first_not_of(" /-,:", at)) != std::string::npos;) {
        const bool isNumber = lower[at] >= '0' && lower[at] <= '9';
        // A character that is no digit, letter or separator gives an empty token, which AddWord
        // refuses.
        const size_t end = lower.find_first_not_of(isNumber ? "0123456789" : "abcdefghijklmnopqrstuvwxyz", at);
        const std::string token = lower.substr(at, end - at);
        // The limit on digits also keeps std::stoi within range.
        if (isNumber ? token.size() > kMostDigits : !parts.AddWord(token)) return std::nullopt;
        const bool besideColon = lower[end] == ':' || (at > 0 && lower[at - 1] == ':');
        if (isNumber) (besideColon ? parts.time : parts.date).push_back(std::stoi(token));
        at = end;
    }
    const auto dayNumber = parts.Day();
    const auto seconds = parts.Seconds();
    if (!dayNumber || !seconds) return std::nullopt;
    return Combine(*dayNumber, *seconds);
}

// The headless user lives in the United States, by universal time.
SYSTEMTIME LocalTime() {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const sys_days today = std::chrono::floor<days>(now);
    return Split(today, static_cast<int>((now - today).count()));
}

std::string ShortDateText(const SYSTEMTIME& time) {
    return std::to_string(time.wMonth) + "/" + std::to_string(time.wDay) + "/" + std::to_string(time.wYear);
}

std::string ShortTimeText(const SYSTEMTIME& time) {
    return TimeText(time, false);
}

}  // namespace lattix

INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) {
    using namespace lattix;
    if (!headless::IsValidDate(date)) return FALSE;
    // Cut toward zero, so -2.25 leaves day -2 and a quarter of a day, the reverse of Combine.
    const int dayNumber = static_cast<int>(date);
    // Rounding can reach 86400, which the next statement carries into the following day at
    // midnight.
    const int seconds = static_cast<int>(std::lround(std::abs(date - dayNumber) * kSecondsPerDay));
    *time = Split(kDayZero + days(dayNumber + seconds / kSecondsPerDay), seconds % kSecondsPerDay);
    return TRUE;
}
