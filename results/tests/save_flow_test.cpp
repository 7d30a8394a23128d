/*
 * Runs SaveThroughDialog against real files in a temporary folder. A queued answer stands for the
 * path the user picks, a callback hands lines to the sink, and the tests then compare the return
 * value, the messages and their order, the bytes on disk and the number of folder entries. That
 * last count is what reveals a temporary file left behind. The cases rely on POSIX behaviour:
 * modes, owners, hard and symbolic links, pipes and resource limits.
 */
#include "results/SaveFlow.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/tests/TempDir.h"
#include "ui/RecordingUiPort.h"

namespace pelmora::testing {
namespace {

// In order: the dialog's filter, then the titles of the overwrite question, the completion message
// and the failure message. The titles differ so that a test can tell which message it got.
const SaveTexts kTexts{"*.sim(*.sim)|*.sim", "Ask", "Done", "Failed"};

class Saving : public ::testing::Test {
  protected:
    // Saves the lines through the flow; true when saved.
    bool Save(const std::vector<std::string>& lines) {
        return SaveThroughDialog(kTexts, fileName, [&](LineSink& sink) {
            for (const std::string& l : lines)
                sink.Line(l);
            // True says the writer has finished; on false the flow drops what was written.
            return true;
        });
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> r;
        for (const auto& m : ui.messages())
            r.push_back(m.text);
        return r;
    }

    TempDir dir;
    // Works both ways: offered as the dialog's default name, then set to the chosen path, even if
    // the user goes on to answer No. A cancelled dialog leaves it alone.
    std::string fileName = "last.sim";
    ui::RecordingUiPort ui;
    ui::ScopedUiPort guard{ui};
};

TEST_F(Saving, ANewFileIsWrittenInCodePage932WithCrLfThenReported) {
    const std::string path = dir.File("新しい.sim");
    ui.QueueSaveFile(path);
    EXPECT_TRUE(Save({"A00,", "点"}));
    // The sink adds CR LF after each line, and 点 becomes the two bytes 93 5F.
    EXPECT_EQ(ReadBytes(path), "A00,\r\n\x93\x5f\r\n");
    ASSERT_EQ(ui.saves().size(), 1u);
    EXPECT_EQ(ui.saves()[0].title, "") << "no title of its own";
    EXPECT_EQ(ui.saves()[0].filter, "*.sim(*.sim)|*.sim");
    EXPECT_EQ(ui.saves()[0].defaultName, "last.sim") << "offers the name chosen last";
    EXPECT_EQ(fileName, path);
    ASSERT_EQ(ui.messages().size(), 1u) << "no question for a new file";
    EXPECT_EQ(ui.messages()[0].text, "保存しました");
    EXPECT_EQ(ui.messages()[0].title, "Done");
    EXPECT_EQ(ui.messages()[0].icon, ui::MsgIcon::Information);
    EXPECT_EQ(ui.messages()[0].buttons, ui::MsgButtons::OK);
    EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(Saving, AnExistingFileIsReplacedWholeOnlyAfterYes) {
    const std::string path = dir.File("a.sim");
    // Longer than the replacement, so that overwriting without cutting the file would leave a
    // visible tail.
    WriteBytes(path, "old content that is longer than the new one\r\n");
    ::chmod(path.c_str(), 0640);

    ui.QueueSaveFile(path);
    ui.QueueMessageAnswer(ui::MsgAnswer::No);
    // Save returns false for a refusal as well as for a failure; only the messages tell them
    // apart.
    EXPECT_FALSE(Save({"new"}));
    EXPECT_EQ(ReadBytes(path), "old content that is longer than the new one\r\n");
    ASSERT_EQ(ui.messages().size(), 1u) << "nothing after No";
    const auto& ask = ui.messages()[0];
    EXPECT_EQ(ask.text, "同名ファイルがあります\r\n上書きしますか");
    EXPECT_EQ(ask.title, "Ask");
    EXPECT_EQ(ask.icon, ui::MsgIcon::Question);
    EXPECT_EQ(ask.buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(ui::DefaultAnswer(ask.buttons), ui::MsgAnswer::Yes) << "Yes is the default";
    EXPECT_EQ(fileName, path) << "the chosen name is offered next even so";

    ui.QueueSaveFile(path);
    ui.QueueMessageAnswer(ui::MsgAnswer::Yes);
    EXPECT_TRUE(Save({"new"}));
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(Messages().back(), "保存しました");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // A newly created file would not get 0640 by itself, so the mode has to be carried over from
    // the old one.
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "a replaced file keeps its permissions";
    EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(Saving, ACancelledDialogEndsSilently) {
    // No answer and an empty name both count as a cancel.
    for (std::optional<std::string> answer :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        ui.QueueSaveFile(answer);
        EXPECT_FALSE(Save({"x"}));
    }
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(fileName, "last.sim");
    EXPECT_EQ(dir.Entries(), 0);
}

TEST_F(Saving, FailuresSayWhatFailedAndWhereAndSaveNothing) {
    // These two entries are the ones counted at the end; a failed save must not add a third.
    WriteBytes(dir.File("plain"), "x");
    std::filesystem::create_directory(dir.File("folder.sim"));
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {dir.File("missing/out.sim"), "フォルダがありません"},
        {dir.File("plain/out.sim"), "フォルダがありません"},  // a file where a folder should be
        {dir.File("folder.sim"), "同名のフォルダがあります"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A port of its own for each case takes over from the fixture's, so the message count
        // starts at zero and `ui` sees nothing.
        ui::RecordingUiPort port;
        ui::ScopedUiPort scoped(port);
        port.QueueSaveFile(c.path);
        EXPECT_FALSE(Save({"x"}));
        // The folder case has an existing name too, yet it must fail without asking whether to
        // overwrite.
        ASSERT_EQ(port.messages().size(), 1u) << "no question, no completion";
        EXPECT_EQ(port.messages()[0].text,
                  "ファイルを作成できませんでした\r\n" + c.path + "\r\n" + c.reason);
        EXPECT_EQ(port.messages()[0].title, "Failed");
        EXPECT_EQ(port.messages()[0].icon, ui::MsgIcon::Exclamation);
    }
    EXPECT_EQ(dir.Entries(), 2) << "nothing created";
}

// The file the user confirmed stays the same file: where a new file renamed over it could
// not keep its identity (a folder the user may not write, other names linked to it, an owner
// of its own), it is rewritten in place.
TEST_F(Saving, AWritableFileInAFolderWithoutWritePermissionIsRewrittenInPlace) {
    // The superuser could create files in the folder despite its mode, and the in-place path would
    // not be needed.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string folder = dir.File("locked");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/a.sim";
    WriteBytes(path, "old content, longer than the new\r\n");
    ::chmod(folder.c_str(), 0555);
    // No answer is queued for the overwrite question here or in later tests, so the port gives the
    // default one, Yes.
    ui.QueueSaveFile(path);
    // The result is kept and checked only after the folder is writable again; otherwise TempDir
    // could not remove what is in it.
    const bool saved = Save({"new"});
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Messages().back(), "保存しました");
    EXPECT_EQ(ReadBytes(path), "new\r\n");
}

TEST_F(Saving, AFileLinkedUnderOtherNamesStaysOneFile) {
    const std::string path = dir.File("a.sim");
    const std::string other = dir.File("other-name.sim");
    WriteBytes(path, "old content, longer than the new\r\n");
    ::chmod(path.c_str(), 0604);
    std::filesystem::create_hard_link(path, other);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ui.QueueSaveFile(path);
    EXPECT_TRUE(Save({"new"}));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A rename would put a new inode under this name and leave the other name with the old
    // content. The same inode, two links and the new bytes under `other` show that the file itself
    // was rewritten.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file";
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(ReadBytes(other), "new\r\n");
    EXPECT_EQ(dir.Entries(), 2) << "no temporary file left";
}

TEST_F(Saving, AFileOfAnotherOwnerKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser gives a file away";
    const std::string path = dir.File("a.sim");
    WriteBytes(path, "old\r\n");
    // Neither id is the process's own, so a file created afresh would fail the checks below.
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ui.QueueSaveFile(path);
    EXPECT_TRUE(Save({"new"}));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
}

// Read-only files are refused as they would be by the platform, even for the superuser,
// whom permissions do not bind.
TEST_F(Saving, AReadOnlyFileIsRefusedAndKept) {
    const std::string path = dir.File("a.sim");
    WriteBytes(path, "old\r\n");
    ::chmod(path.c_str(), 0444);
    ui.QueueSaveFile(path);
    EXPECT_FALSE(Save({"new"}));
    // The refusal comes only after the user has agreed to overwrite. It needs a check of the mode
    // itself, because a rename in this writable folder would succeed.
    ASSERT_EQ(Messages().size(), 2u) << "the question, then the failure";
    EXPECT_EQ(Messages()[1],
              "ファイルを作成できませんでした\r\n" + path + "\r\nアクセスが拒否されました");
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(Saving, AFullDiskIsAFailureNotASave) {
    // Opening this device works, but each write to it fails for lack of space, so the failure
    // shows up at the writing step and not at creation.
    ui.QueueSaveFile(std::string("/dev/full"));  // a device: written in place, never replaced
    EXPECT_FALSE(Save({"A00,"}));
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "同名ファイルがあります\r\n上書きしますか");
    EXPECT_EQ(Messages()[1],
              "ファイルに書き込めませんでした\r\n/dev/full\r\nディスクの空き容量が足りません");
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is still a device";
}

// A write that fails half way (here a file size limit) leaves the existing file as it was
// and no temporary file behind; a file rewritten in place (one linked under another name)
// is restored from the copy made first.
TEST_F(Saving, AWriteFailingHalfWayKeepsTheExistingFile) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "rewritten in place" : "replaced");
        // A new folder for each pass, so the entry count covers that pass alone.
        TempDir folder;
        const std::string path = folder.File("keep.sim");
        WriteBytes(path, "precious\r\n");
        if (linked) std::filesystem::create_hard_link(path, folder.File("link.sim"));
        // With CR LF each line takes 72 bytes, 1,440,000 in all, far beyond the limit of 100,000
        // set below, so the write must break off part way.
        std::vector<std::string> lines(20000, std::string(70, 'A'));

        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default this signal ends the process. Once it is ignored, the write that crosses the
        // limit returns an error instead.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered, so it can be raised again without privileges.
        small.rlim_cur = 100000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        ui::RecordingUiPort port;
        ui::ScopedUiPort scoped(port);
        port.QueueSaveFile(path);
        // The limit and the handler are put back before the result is checked, so that no later
        // file work runs under them.
        const bool saved_ = Save(lines);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(saved_);
        EXPECT_EQ(ReadBytes(path), "precious\r\n");
        ASSERT_FALSE(port.messages().empty());
        EXPECT_EQ(port.messages().back().text,
                  "ファイルに書き込めませんでした\r\n" + path + "\r\nファイルが大きすぎます");
        // Two entries are the file and its hard link; a temporary file or a leftover backup copy
        // would make it more.
        EXPECT_EQ(folder.Entries(), linked ? 2 : 1);
    }
}

TEST_F(Saving, ACharacterTheCodePageCannotHoldSavesNothing) {
    const std::string path = dir.File("keep.sim");
    WriteBytes(path, "precious\r\n");
    ui.QueueSaveFile(path);
    // The first line converts, but it must not reach the file either. The message names just the
    // character that failed.
    EXPECT_FALSE(Save({"ok", "Café"}));
    EXPECT_EQ(ReadBytes(path), "precious\r\n");
    EXPECT_EQ(Messages().back(), "ファイルに書けない文字があります\r\n" + path + "\r\n「é」");
    EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(Saving, AWriterThatStopsSavesNothingAndAddsNoMessage) {
    const std::string path = dir.File("keep.sim");
    WriteBytes(path, "precious\r\n");
    ui.QueueSaveFile(path);
    // A writer that returns false is expected to have told the user itself, so the flow adds no
    // failure message, and the line already handed over is discarded.
    EXPECT_FALSE(SaveThroughDialog(kTexts, fileName, [](LineSink& sink) {
        sink.Line("half");
        return false;
    }));
    EXPECT_EQ(ReadBytes(path), "precious\r\n");
    EXPECT_EQ(Messages().size(), 1u) << "only the overwrite question";
    EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(Saving, ALinkIsFollowedToTheFileItNames) {
    std::filesystem::create_directory(dir.File("real"));
    const std::string target = dir.File("real/a.sim");
    WriteBytes(target, "old\r\n");
    const std::string link = dir.File("link.sim");
    std::filesystem::create_symlink(target, link);
    ui.QueueSaveFile(link);
    EXPECT_TRUE(Save({"new"}));
    // Renaming over the link would have replaced it with an ordinary file and left the target old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "new\r\n");
}

TEST_F(Saving, APipeWithoutAReaderFailsAtOnce) {
    const std::string fifo = dir.File("pipe.sim");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ui.QueueSaveFile(fifo);
    // A plain open for writing waits until a reader appears, so a flow that opened the pipe that
    // way would hang here instead of failing.
    EXPECT_FALSE(Save({"x"}));
    EXPECT_EQ(Messages().back(), "ファイルを作成できませんでした\r\n" + fifo +
                                     "\r\n書き込み先が受け取れる状態にありません");
}

TEST_F(Saving, ANameAsLongAsTheSystemAllowsIsSaved) {
    // 254 bytes, just under the usual limit of 255 for one name, so a temporary name made by
    // adding to the full name would not fit.
    const std::string path = dir.File(std::string(250, 'n') + ".sim");
    WriteBytes(path, "old\r\n");
    ui.QueueSaveFile(path);
    EXPECT_TRUE(Save({"new"}));
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(dir.Entries(), 1);
}

}  // namespace
}  // namespace pelmora::testing
