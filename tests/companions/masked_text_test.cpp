#include "masked_edit/masked_text.h"

#include <gtest/gtest.h>

namespace lattix::test {
namespace {

TEST(MaskedText, TakesWhatFitsAndGivesItBack) {
    const struct {
        const char *mask, *text;
        const char* display = nullptr;  // null: refused
        const char* value = nullptr;
    } kCases[] = {
        {"(###) ###-##", "55512345", "(555) 123-45", "(555) 123-45"},
        {"(###) ###-##", "(555) 123-45  ", "(555) 123-45", "(555) 123-45"},
        {"(###) ###-##", "5551", "(555) 1__-__", "(555) 1"},
        {"(###) ###-##", "(5_5) 1__-__", "(5_5) 1__-__", "(5 5) 1"},
        {"(###) ###-##", "", "(___) ___-__", ""},
        {"(###) ###-##", "555123456"},
        {"(###) ###-##", "55x"},
        {"(##)", "12", "(12)", "(12)"},
        {"99/99/99", "1/2/34", "1_/2_/34", "1 /2 /34"},
        {"##/##", "1/2"},
        {">?\?<?\?", "aBcD", "ABcd", "ABcd"},
        {"??", "a1"},
        {"Aa", "1b", "1b", "1b"},
        {"Aa", "1-"},
        {"&CC", "* !", "* !", "* !"},
        {"&", "\t"},
        {"\\#\\\\#", "7", "#\\7", "#\\7"},
    };
    for (const auto& [mask, text, display, value] : kCases) {
        SCOPED_TRACE(std::string(mask) + " with " + text);
        MaskedText masked(mask, '_');
        ASSERT_EQ(masked.Insert(text, 0).has_value(), display != nullptr);
        if (!display) continue;
        EXPECT_EQ(masked.Display(), display);
        EXPECT_EQ(masked.Value(), value);

        MaskedText again(mask, '_');
        EXPECT_TRUE(again.Insert(value, 0));
        EXPECT_EQ(again.Display(), display);
    }
}

TEST(MaskedText, LiteralsMayBeTypedOrLeftOut) {
    const struct {
        const char *mask, *keys, *display;
    } kCases[] = {{"(###) ##", "55512", "(555) 12"},
                  {"(###) ##", "(555) 12", "(555) 12"},
                  {"99/99", "1/2", "1_/2_"},
                  {"\\9##", "99", "999"}};
    for (const auto& [mask, keys, display] : kCases) {
        MaskedText masked(mask, '_');
        int caret = 0;
        for (const char key : std::string_view(keys)) caret = masked.Type(key, caret).value();
        EXPECT_EQ(masked.Display(), display) << keys;
    }
}

}  // namespace
}  // namespace lattix::test
