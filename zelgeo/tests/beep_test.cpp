/*
 * Checks the cycle of ZelBeep's return value and the sound requested by each call, using a
 * recording function in place of the real beep.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/beep.h"
#include "zelgeo.h"

namespace {

namespace win = zelgeo::platform;

std::vector<win::UINT> heard;
void Record(win::UINT type) {
    heard.push_back(type);
}

TEST(ZelBeep, CountsOneToFiveAndBeepsEachTime) {
    ASSERT_EQ(win::SetBeepSound(Record), nullptr) << "another test left a sound installed";
    // The counter is process-wide: bring it to the end of a cycle first.
    int calls = 0;
    // From any starting count at most four answers come before 5, so a fifth miss ends the test
    // instead of looping forever.
    while (ZelBeep(0) != 5)
        ASSERT_LT(++calls, 5);
    heard.clear();
    std::vector<int> counts;
    for (int i = 0; i < 7; ++i)
        counts.push_back(ZelBeep(123));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
    EXPECT_EQ(heard, std::vector<win::UINT>(7, 0)) << "one default beep (type 0) per call";
    // Uninstalls the recorder, which the opening assertion relies on when the test is repeated.
    EXPECT_EQ(win::SetBeepSound(nullptr), &Record);
}

}  // namespace
