// Loads the library by the name an add-on command declares ("zelgeo"), looks up every
// export of the export list by name and calls it once, through a pointer of the header's
// type: with the Windows API calling convention on 32-bit Windows.
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "addon_library.h"
#include "export_calls.h"

namespace zelgeo_binding {

std::map<std::string, Caller>& ExportCalls() {
    static std::map<std::string, Caller> calls;
    return calls;
}

namespace {

// Names of the EXPORTS section of the .def file: the first word of each line that is
// not a comment.
std::vector<std::string> ExportList() {
    std::ifstream def(ZELGEO_EXPORT_LIST);
    std::vector<std::string> names;
    std::string line;
    bool inExports = false;
    while (std::getline(def, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == ';') continue;
        const auto end = line.find_first_of(" \t=", start);
        const std::string word = line.substr(start, end - start);
        if (word == "EXPORTS") {
            inExports = true;
        } else if (inExports) {
            names.push_back(word);
        }
    }
    return names;
}

class AddonBinding : public ::testing::Test {
  protected:
    void SetUp() override {
        lib_ = LoadAddonLibrary("zelgeo");
        ASSERT_NE(lib_, nullptr) << LastLoadError();
    }
    void TearDown() override {
        if (lib_) CloseAddonLibrary(lib_);
    }
    void* lib_ = nullptr;
};

TEST_F(AddonBinding, EveryListedExportResolvesByNameAndAnswers) {
    const auto names = ExportList();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        void* symbol = FindExport(lib_, name.c_str());
        ASSERT_NE(symbol, nullptr) << "export not found by name";
        auto call = ExportCalls().find(name);
        ASSERT_NE(call, ExportCalls().end()) << "no binding call registered for this export";
        call->second(symbol);
    }
}

TEST_F(AddonBinding, GetAnglePositionIsTheEntryOfGetArcPoint) {
    void* arcPoint = FindExport(lib_, "GetArcPoint");
    ASSERT_NE(arcPoint, nullptr);
    EXPECT_EQ(FindExport(lib_, "GetAnglePosition"), arcPoint);
}

TEST_F(AddonBinding, EveryRegisteredCallIsAListedExport) {
    const auto names = ExportList();
    const std::set<std::string> listed(names.begin(), names.end());
    EXPECT_EQ(listed.size(), names.size()) << "an export is listed twice";
    for (const auto& [name, call] : ExportCalls()) {
        EXPECT_TRUE(listed.count(name)) << name << " is called but not in the export list";
    }
}

}  // namespace
}  // namespace zelgeo_binding
