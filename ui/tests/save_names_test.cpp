/*
 * Runs two functions through tables of cases: DefaultExtension reads an extension from a save
 * dialog's filter, and SuggestedName fits a file name to it.
 */
#include <gtest/gtest.h>

#include "ui/SaveNames.h"

namespace pelmora::ui {
namespace {

TEST(SaveNames, TheFirstPatternGivesTheExtension) {
    struct Case {
        const char* filter;
        const char* ext;
    };
    // Only the first pattern after the first bar counts. A wildcard extension, a double one or a
    // filter without a bar gives an empty result.
    const Case cases[] = {
        {"*.sim(*.sim)|*.sim", "sim"},
        {"txt(*.txt)|*.txt|すべて|*.*", "txt"},
        {"Text|*.txt;*.log", "txt"},
        {"All|*.*", ""},
        {"Any|*", ""},
        {"broken", ""},
        {"Two dots|*.tar.gz", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultExtension(c.filter), c.ext) << c.filter;
}

// The report's dialog after the SIMA file was saved offers a text file of the same name,
// never the SIMA file itself.
TEST(SaveNames, TheOfferedNameTakesTheFiltersExtension) {
    struct Case {
        const char* name;
        const char* filter;
        const char* offered;
    };
    // A dot in a folder name or at the start of the file name does not begin an extension, and
    // case is ignored when comparing. Without an extension from the filter the name stays as it
    // is.
    const Case cases[] = {
        {"/data/site.sim", "txt(*.txt)|*.txt", "/data/site.txt"},
        {"/data/site.txt", "*.sim(*.sim)|*.sim", "/data/site.sim"},
        {"site.SIM", "*.sim(*.sim)|*.sim", "site.SIM"},
        {"mine", "*.sim(*.sim)|*.sim", "mine.sim"},
        {"/data.d/mine", "txt(*.txt)|*.txt", "/data.d/mine.txt"},
        {"C:\\測量\\現場.sim", "txt(*.txt)|*.txt", "C:\\測量\\現場.txt"},
        {".profile", "txt(*.txt)|*.txt", ".profile.txt"},
        {"site.sim", "All|*.*", "site.sim"},
        {"", "txt(*.txt)|*.txt", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SuggestedName(c.name, c.filter), c.offered) << c.name << " " << c.filter;
}

}  // namespace
}  // namespace pelmora::ui
