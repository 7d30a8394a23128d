// The commit of a run's outputs: a run ended (killed) or failed at each of its system calls,
// and at each of those of the undoing that follows, leaves the output folder, once one
// more run has opened it, holding exactly the old files or exactly the new ones.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "abi/AbiLibrary.h"
#include "outputs/OutputFolder.h"

namespace {

namespace fs = std::filesystem;
using zelsim::HostError;
using zelsim::OutputFolder;
using zelsim::SystemCallHook;

using Listing = std::map<std::string, std::string>;  // name: what it holds ("/": a folder)

Listing Read(const fs::path& dir) {
    Listing files;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ostringstream s;
        if (!e.is_directory()) s << std::ifstream(e.path(), std::ios::binary).rdbuf();
        files[e.path().filename().string()] = e.is_directory() ? "/" : s.str();
    }
    return files;
}

// A file of someone else's, two outputs of an earlier run, and the run's three outputs: two
// replace old files, one is new.
const Listing kOld = {{"a.txt", "old a"}, {"b.txt", "old b"}, {"notes", "not ours"}};
const Listing kNew = {
    {"a.txt", "new a"}, {"b.txt", "new b"}, {"c.txt", "new c"}, {"notes", "not ours"}};

class Commit : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zelsim-commit-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void PutOld() {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& [name, text] : kOld)
            std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // A run that makes the new files and commits them, the hook asked at every call.
    // Returns what Commit threw ("" when it did not) and sets warning.
    std::string Run(const SystemCallHook& hook, std::string* warning = nullptr) {
        try {
            OutputFolder folder(dir_.string(), true, hook);
            folder.Stage();
            for (const auto& [name, text] : kNew)
                if (name != "notes") std::ofstream(name, std::ios::binary) << text;
            folder.Commit();
            if (warning) *warning = folder.warning();
        } catch (const HostError& e) {
            return e.what();
        }
        return "";
    }
    // The same in a process of its own that the hook may end; true when it was ended.
    bool RunAndDie(const SystemCallHook& hook) {
        const pid_t pid = fork();
        if (pid == 0) {
            Run(hook);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFSIGNALED(status);
    }
    // The next run into the folder, until it opens it; in a process of its own that the
    // hook may end.
    bool OpenAndDie(const SystemCallHook& hook) {
        const pid_t pid = fork();
        if (pid == 0) {
            try {
                OutputFolder folder(dir_.string(), false, hook);
            } catch (const HostError&) {
                _exit(1);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFSIGNALED(status);
    }
    void Open() { OutputFolder folder(dir_.string(), false); }

    fs::path dir_;
};

// A hook that ends the process at call number `at` (from 0), counting in `count`.
SystemCallHook KillAt(int at) {
    return [at, n = 0](std::string_view) mutable {
        if (n++ == at) raise(SIGKILL);
        return 0;
    };
}

int CountCalls(const std::function<void(const SystemCallHook&)>& run) {
    int calls = 0;
    run([&](std::string_view) {
        ++calls;
        return 0;
    });
    return calls;
}

TEST_F(Commit, AKillAtAnyCallThenOneMoreRunLeavesTheOldOrTheNewSet) {
    PutOld();
    const int calls = CountCalls([&](const SystemCallHook& h) { EXPECT_EQ(Run(h), ""); });
    ASSERT_GT(calls, 10);
    EXPECT_EQ(Read(dir_), kNew);
    bool sawNew = false;
    for (int at = 0; at < calls; ++at) {
        PutOld();
        ASSERT_TRUE(RunAndDie(KillAt(at))) << at;
        Open();
        const Listing after = Read(dir_);
        ASSERT_TRUE(after == kOld || after == kNew) << "killed at call " << at;
        // The old set until the point of no return, then the new one.
        if (sawNew) {
            EXPECT_EQ(after, kNew) << "killed at call " << at;
        }
        sawNew = after == kNew;
    }
    // Only the last call (the end of the commit on disk) comes after it.
    EXPECT_TRUE(sawNew);
}

TEST_F(Commit, AKillWhileUndoingACommitCutShortIsUndoneByTheRunAfter) {
    PutOld();
    const int calls = CountCalls([&](const SystemCallHook& h) { EXPECT_EQ(Run(h), ""); });
    const fs::path killed = dir_.string() + ".killed";  // the folder as the kill left it
    auto restore = [&] {
        fs::remove_all(dir_);
        fs::copy(killed, dir_, fs::copy_options::recursive);
    };
    for (int at = 0; at < calls; ++at) {
        PutOld();
        ASSERT_TRUE(RunAndDie(KillAt(at)));
        fs::remove_all(killed);
        fs::copy(dir_, killed, fs::copy_options::recursive);
        const int undoCalls = CountCalls(
            [&](const SystemCallHook& h) { OutputFolder folder(dir_.string(), false, h); });
        for (int undoAt = 0; undoAt < undoCalls; ++undoAt) {
            restore();
            ASSERT_TRUE(OpenAndDie(KillAt(undoAt)));
            Open();
            const Listing after = Read(dir_);
            EXPECT_TRUE(after == kOld || after == kNew)
                << "killed at call " << at << ", then at call " << undoAt << " of the undoing";
        }
    }
    fs::remove_all(killed);
}

TEST_F(Commit, AFailedCallLeavesTheOldSetOrOnlyWarnsAfterThePointOfNoReturn) {
    PutOld();
    const int calls = CountCalls([&](const SystemCallHook& h) { EXPECT_EQ(Run(h), ""); });
    for (int at = 0; at < calls; ++at) {
        PutOld();
        std::string warning;
        const std::string failure =
            Run([at, n = 0](std::string_view) mutable { return n++ == at ? EIO : 0; }, &warning);
        const Listing after = Read(dir_);
        if (failure.empty()) {
            // Success: the new set, with a warning when the failed call was the last one.
            EXPECT_EQ(after, kNew) << "failed call " << at;
            EXPECT_EQ(!warning.empty(), at == calls - 1) << "failed call " << at;
        } else {
            // Exit 1 means the old outputs are untouched; the reason given.
            EXPECT_EQ(after, kOld) << "failed call " << at << ": " << failure;
            EXPECT_NE(failure.find("Input/output error"), std::string::npos) << failure;
        }
    }
}

TEST_F(Commit, WhenUndoingFailsTooTheNextRunPutsTheOldFilesBack) {
    PutOld();
    // The journal's rename, the first output's move, then the disk is gone: every call fails.
    int renames = 0;
    const std::string failure =
        Run([&](std::string_view call) { return call == "renameat" && ++renames > 2 ? EIO : 0; });
    ASSERT_NE(failure, "");
    EXPECT_NE(failure.find("the next run"), std::string::npos) << failure;
    Listing mixed = Read(dir_);
    EXPECT_EQ(mixed["a.txt"], "new a");
    EXPECT_EQ(mixed["b.txt"], "old b");
    Open();
    EXPECT_EQ(Read(dir_), kOld);
}

TEST_F(Commit, ASecondRunIntoTheFolderIsRefusedAtOnceNamingIt) {
    PutOld();
    OutputFolder first(dir_.string(), false);
    try {
        OutputFolder second(dir_.string(), false);
        ADD_FAILURE() << "a second run took the folder";
    } catch (const HostError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "the output folder " + dir_.string() + " is in use by another run");
    }
}

}  // namespace
