#include "data/field_index.h"

#include <gtest/gtest.h>

namespace lattix::test {
namespace {

CursorField Named(const std::string& name, int maxLength) {
    CursorField field;
    field.name = name;
    field.maxLength = maxLength;
    return field;
}

// A column names its field as the user typed it; the first of two fields of one name wins.
TEST(FieldIndex, FindsTheFirstFieldOfANameWhateverItsCase) {
    const FieldIndex fields({Named("Name", 1), Named("Caf\xC9s", 2), Named("NAME", 3), Named("", 4)});
    const std::pair<const char*, int> cases[] = {
        {"Name", 1}, {"nAmE", 1}, {"cAF\xE9S", 2}, {"", 4}, {"Nam", 0}, {"caf\xE9", 0}, {"Name ", 0},
    };
    for (const auto& [name, found] : cases) {
        const CursorField* field = fields.Find(name);
        EXPECT_EQ(field ? field->maxLength : 0, found) << name;
    }
}

}  // namespace
}  // namespace lattix::test
