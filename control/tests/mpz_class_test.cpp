/*
 * Checks a record class through its own field visitor, so the tests need no field list of their
 * own. One helper fills a record with values that differ from field to field, another counts the
 * zero or empty ones, and the tests combine them to check order, clearing and copying.
 */
#include <set>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "control/MPZ_Class.h"

namespace pelmora {
namespace {

// Gives every field a value derived from seed and its position.
void Fill(MPZ_Class& r, int seed) {
    int i = 0;
    r.ForEachField([&](const char*, auto& f) {
        using T = std::decay_t<decltype(f)>;
        // Counting from 1 gives 101 to 162 for seed 1 and 201 to 262 for seed 2: no zeros, and no
        // value shared by the two.
        ++i;
        if constexpr (std::is_same_v<T, std::string>) {
            f = "field" + std::to_string(seed * 100 + i);
        } else {
            f = static_cast<T>(seed * 100 + i);
        }
    });
}

int CountZeroOrEmpty(MPZ_Class& r) {
    int n = 0;
    r.ForEachField([&](const char*, auto& f) {
        using T = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<T, std::string>) {
            n += f.empty();
        } else {
            n += f == 0;
        }
    });
    return n;
}

TEST(MPZ_Class, HasItsSixtyTwoFieldsInOrder) {
    MPZ_Class r;
    std::vector<std::string> names;
    int strings = 0;
    r.ForEachField([&](const char* name, auto& f) {
        names.push_back(name);
        strings += std::is_same_v<std::decay_t<decltype(f)>, std::string>;
    });
    // The fixed indexes below reach 61, so a shorter list must end the test here.
    ASSERT_EQ(names.size(), std::size_t(kMpzFieldCount));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(names[0], "id");
    EXPECT_EQ(names[27], "text");
    EXPECT_EQ(names[54], "ts_Fontname");
    EXPECT_EQ(names[55], "style");
    EXPECT_EQ(names[61], "kaiten");
    EXPECT_EQ(strings, 2);
}

TEST(MPZ_Class, NewAndClearedRecordsHoldZeroAndEmptyStrings) {
    MPZ_Class fresh;
    EXPECT_EQ(CountZeroOrEmpty(fresh), kMpzFieldCount);
    MPZ_Class used;
    Fill(used, 1);
    // Without this, a field that Fill missed would still be zero and would hide a Clear that
    // missed it too.
    ASSERT_EQ(CountZeroOrEmpty(used), 0);
    used.Clear();
    EXPECT_EQ(CountZeroOrEmpty(used), kMpzFieldCount);
}

TEST(MPZ_Class, CopyFromCopiesEveryFieldAndOwnsItsStrings) {
    MPZ_Class source, copy;
    Fill(source, 1);
    Fill(copy, 2);
    copy.CopyFrom(source);
    MPZ_Class expected;
    Fill(expected, 1);
    // Field by field, so a field left out of the copy is named.
    std::vector<std::string> got, want;
    auto collect = [](std::vector<std::string>& out) {
        return [&out](const char* name, auto& f) {
            if constexpr (std::is_same_v<std::decay_t<decltype(f)>, std::string>) {
                out.push_back(std::string(name) + "=" + f);
            } else {
                out.push_back(std::string(name) + "=" + std::to_string(f));
            }
        };
    };
    copy.ForEachField(collect(got));
    expected.ForEachField(collect(want));
    EXPECT_EQ(got, want);

    // A string shared between the records would change in the source as well.
    copy.text = "changed";
    EXPECT_EQ(source.text, expected.text);
    // Copying a record onto itself must keep its values; a copy that cleared the target first
    // would lose them.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.text, "changed");
}

}  // namespace
}  // namespace pelmora
