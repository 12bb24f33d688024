#include "platform/locale.h"

namespace lattix {
namespace {

constexpr int kLongestText = 256;

std::string UserSetting(LCTYPE setting, const char* fallback) {
    char text[kLongestText];
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, setting, text, kLongestText) ? text : fallback;
}

}  // namespace

SYSTEMTIME LocalTime() {
    SYSTEMTIME time;
    GetLocalTime(&time);
    return time;
}

std::string ShortDateText(const SYSTEMTIME& time) {
    char text[kLongestText];
    if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, kLongestText)) return text;
    const std::string separator = UserSetting(LOCALE_SDATE, "/");
    return std::to_string(time.wMonth) + separator + std::to_string(time.wDay) + separator + std::to_string(time.wYear);
}

std::string ShortTimeText(const SYSTEMTIME& time) {
    char text[kLongestText];
    if (GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, text, kLongestText)) return text;
    return std::to_string(time.wHour) + UserSetting(LOCALE_STIME, ":") + (time.wMinute < 10 ? "0" : "") +
           std::to_string(time.wMinute);
}

bool UsesMetricMeasures() {
    constexpr char kInches[] = "1";
    return UserSetting(LOCALE_IMEASURE, kInches) != kInches;
}

}  // namespace lattix
