// zelora-sim end to end: the example sessions on the example site against golden SIMA
// files and reports, the event order read back from the transcript, and the failures a
// user meets, each one line on stderr with a non-zero exit and no output left behind.
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Passed to posix_spawn so the program runs in the test's own environment; execv in the forked
// path uses the same one without being told.
extern "C" char** environ;

// What one run left. status is the raw wait status, not an exit code, so read it through ExitCode;
// it stays -1 when the program could not be spawned.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Reads bytes as they are, so golden files compare without newline conversion. A file that cannot
// be opened gives an empty string, the same as an empty file; where that difference matters, check
// fs::exists as well.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders first, so a test can write out/site.sim into a fresh folder in one
// call. Binary mode and the string's own length keep NUL bytes, which the commit journal of one
// test needs.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Gives each test a folder of its own, which is also the working folder of the program it runs.
// Relative paths in arguments and scripts therefore resolve there, and a test can list the folder
// to see what a run left behind.
class E2e : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, the test name the tests
        // of one process. A parameterized test's name holds a slash, as in .../BadNumber, so dir_
        // is then nested one level deeper and needs create_directories rather than a single mkdir.
        dir_ = fs::temp_directory_path() /
               ("zelsim-e2e-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused: a test process that died before TearDown may have left a folder
        // of this very name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A resource limit a run starts under.
    struct Limit {
        bool addressSpace = false;  // else the file size
        rlim_t bytes = RLIM_INFINITY;
    };

    // Runs the program with args in the test's folder, under the limit if one is given.
    Outcome Program(std::vector<std::string> args, std::optional<Limit> limit = std::nullopt) {
        // argv[0] and the path to execute at once. It is looked up after the change into dir_, so
        // ZELSIM_PROGRAM has to be an absolute path.
        args.insert(args.begin(), ZELSIM_PROGRAM);
        // Files rather than pipes: the program can write any amount without the test having to
        // drain it while it waits. They lie in the test's folder during the run and are removed
        // before returning, so listings taken by the tests do not contain them.
        const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // The pointers refer into the strings of args, so args must not change from here until the
        // program has been started. Both ways of starting it expect the closing null pointer.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The child inherits the working folder. Changing it affects the whole test process, so it
        // is put back after the run, and two runs cannot be started from different threads.
        const fs::path cwd = fs::current_path();
        fs::current_path(dir_);
        pid_t pid = 0;
        Outcome r;
        if (limit) {  // set in the child only: posix_spawn cannot
            pid = fork();
            if (pid == 0) {
                // Soft and hard limit are the same, so the program cannot raise its own limit
                // again. Limits survive execv, and as this happens after fork the test process
                // keeps its own.
                const rlimit l{limit->bytes, limit->bytes};
                setrlimit(limit->addressSpace ? RLIMIT_AS : RLIMIT_FSIZE, &l);
                // Redirected by hand, since the file actions above serve posix_spawn alone. A file
                // size limit holds for these two files as well, so a run under one has to keep its
                // output short.
                dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
                dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
                execv(argv[0], argv.data());
                // Reached when execv fails. _exit skips the exit handlers and the stream buffers
                // copied from the test process, which would otherwise print pending test output
                // twice. 127 is the shell's status for a command that could not be run.
                _exit(127);
            }
            waitpid(pid, &r.status, 0);
        } else if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            // Skipped when the spawn fails, which leaves r.status at -1 and makes ExitCode return
            // -1.
            waitpid(pid, &r.status, 0);
        }
        fs::current_path(cwd);
        posix_spawn_file_actions_destroy(&actions);
        r.out = Read(out);
        r.err = Read(err);
        fs::remove(out);
        fs::remove(err);
        return r;
    }

    // The exit status, or -1 when the program was ended by a signal or never started. A test that
    // expects exactly 1 or 2 therefore fails on a crash, while one that asks for non-zero needs
    // its check of the message too.
    static int ExitCode(const Outcome& r) {
        return WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
    }

    // The names of the events raised (before the handler), the ui lines and the calls, in
    // order, from a transcript.
    static std::vector<std::string> Order(const std::string& transcript) {
        std::vector<std::string> order;
        std::istringstream in(transcript);
        for (std::string line; std::getline(in, line);) {
            // An event line is "> ", one word, a space, then the name up to the first parenthesis.
            // With "> 7 ZelSetText(...", sp is 3 and the parenthesis is at 14, so ten characters
            // from 4 on are taken: ZelSetText. Parentheses within the arguments do not matter, as
            // the first one counts.
            if (line.rfind("> ", 0) == 0) {
                const auto sp = line.find(' ', 2);
                order.push_back(line.substr(sp + 1, line.find('(') - sp - 1));
            } else if (line.rfind("ui form ", 0) == 0 && line.find(" shown") != std::string::npos) {
                // "ui form " is 8 characters long, so the form's name runs from there to the next
                // space: "ui form BComDlg shown" becomes "form BComDlg". The prefix tells forms
                // from events in the one list, and the test for " shown" leaves out other lines
                // about a form.
                order.push_back("form " + line.substr(8, line.find(' ', 8) - 8));
            }
        }
        return order;
    }

    fs::path dir_;
};

// Goes into arguments of a program that runs in dir_, so it has to be absolute. kGolden is opened
// by the test process itself.
const std::string kExamples = ZELSIM_EXAMPLES;
const std::string kGolden = ZELSIM_GOLDEN;

// The events the measuring step raises for one point, in order.
const std::vector<std::string> kPointEvents = {
    "ZelIncNumberUndo", "ZelNewGroup", "ZelSetCGroup",     "ZelSetPoint",  "ZelSetCreateDate",
    "ZelDrawObject",    "ZelSetText",  "ZelSetCreateDate", "ZelDrawObject"};

// Counts the places where run appears in order without a gap. Overlaps count: A B A B A holds A B
// A twice. kPointEvents cannot overlap itself, since its first event does not come again within
// it.
std::size_t CountRuns(const std::vector<std::string>& order, const std::vector<std::string>& run) {
    std::size_t n = 0;
    // Written as a sum because the sizes are unsigned: order.size() - run.size() would wrap to a
    // huge number when order is the shorter one.
    for (std::size_t i = 0; i + run.size() <= order.size(); ++i)
        if (std::equal(run.begin(), run.end(), order.begin() + static_cast<long>(i))) ++n;
    return n;
}

// One example session with what it has to produce. points is the number of complete kPointEvents
// sequences in the transcript, so a point whose events come in another order or with one in
// between is missed in the count.
struct Example {
    const char* script;
    std::vector<const char*> golden;  // output files compared byte for byte
    std::size_t points;
    std::vector<std::string> forms;  // the forms shown, in order
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be shown
// as the raw bytes of the struct.
void PrintTo(const Example& e, std::ostream* os) {
    *os << e.script;
}

// WithParamInterface rather than TestWithParam: E2e already derives from ::testing::Test, and
// TestWithParam would bring in that base a second time.
class ExampleSession : public E2e, public ::testing::WithParamInterface<Example> {};

TEST_P(ExampleSession, OutputsMatchTheGoldenFilesAndEventsComeInOrder) {
    const Example& ex = GetParam();
    const Outcome r = Program({"run", kExamples + "/sessions/" + ex.script, "--drawing",
                               kExamples + "/site.dxf", "--out", "out", "--transcript", "t.txt"});
    // Stops here on a failed run, with the program's message, instead of adding a mismatch for
    // each file that was not written.
    ASSERT_EQ(ExitCode(r), 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* name : ex.golden)
        EXPECT_EQ(Read(dir_ / "out" / name), Read(fs::path(kGolden) / name)) << name;
    // The drawings are checked for being there, not for their content; the byte comparison covers
    // the files named in golden.
    EXPECT_TRUE(fs::exists(dir_ / "out/site.svg"));
    EXPECT_TRUE(fs::exists(dir_ / "out/site.dxf"));

    const std::vector<std::string> order = Order(Read(dir_ / "t.txt"));
    // Guards the fixed indexes 0 to 2 below and order.back(), which are undefined on a shorter
    // list.
    ASSERT_GE(order.size(), 3u);
    // The version first, then the view, then the start dialog.
    EXPECT_EQ(order[0], "ZelGetZelVersion");
    EXPECT_EQ(order[1], "ZelGetView");
    EXPECT_EQ(order[2], "form BComDlg");
    EXPECT_EQ(CountRuns(order, kPointEvents), ex.points);
    // The forms alone, in the order shown and with repeats kept: the rotation session has to show
    // BComDlg a second time at its end.
    std::vector<std::string> forms;
    for (const auto& o : order)
        if (o.rfind("form ", 0) == 0) forms.push_back(o.substr(5));
    EXPECT_EQ(forms, ex.forms);
    // The command ends once, and the control's destruction says so again.
    EXPECT_EQ(std::count(order.begin(), order.end(), "ZelExitCommand"), 2);
    EXPECT_EQ(order.back(), "ZelExitCommand");
    // Every pointing input starts with its settings, then the input itself.
    EXPECT_EQ(CountRuns(order, {"ZelPreGCINStart", "ZelGCINStart"}),
              static_cast<std::size_t>(std::count(order.begin(), order.end(), "ZelGCINStart")));
}

// The case name is the first four characters of the script, "demo" and "rota". That drops the dot,
// which GoogleTest does not accept in a name, and means a further example needs four different
// first characters.
INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleSession,
    ::testing::Values(
        Example{"demo.zsim", {"site.sim", "site-report.txt"}, 5, {"BComDlg", "frmPos1", "frmGrid"}},
        Example{
            "rotation.zsim", {"rotation.sim"}, 3, {"BComDlg", "frmPos1", "frmGrid", "BComDlg"}}),
    [](const auto& info) { return std::string(info.param.script).substr(0, 4); });

// `demo` takes no script and no drawing on the command line, yet has to give the same bytes as the
// demo.zsim session, so both are held against the same golden files. The folder is given relative
// and printed as a full path.
TEST_F(E2e, DemoRunsTheExampleSessionAndPrintsTheTable) {
    const Outcome r = Program({"demo", "--out", "demo"});
    ASSERT_EQ(ExitCode(r), 0) << r.err;
    EXPECT_EQ(Read(dir_ / "demo/site.sim"), Read(fs::path(kGolden) / "site.sim"));
    EXPECT_EQ(Read(dir_ / "demo/site-report.txt"), Read(fs::path(kGolden) / "site-report.txt"));
    // The results table with the corrected name, and where the outputs went.
    EXPECT_NE(r.out.find("測定結果一覧"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("建物東角"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("outputs in " + (dir_ / "demo").string()), std::string::npos) << r.out;
}

// The host's check of two known points: one line on the output once the reference is fixed,
// the distance between the picks against the distance between the survey points typed.
TEST_F(E2e, TwoKnownPointsPrintTheirCheckOnceAndTheRotationAngleNone) {
    const std::string check = "既知点間の距離　図面 ";
    // The picks lie 4000 mm and 2500 mm apart along the axes, so the drawing distance is the root
    // of 16 + 6.25, 4.717 m. The typed points are (0, 0) and (0, 4.72), 4.720 m apart. The
    // difference is 4.71699 - 4.72 = -3.0 mm and the ratio 4.72 / 4.71699 = 1.000638.
    Write(dir_ / "known.zsim",
          "click Op2\nclick OK\n"
          "pick 2010 2490 snap 300\npick 6010 4990 snap 300\n"
          "type txtX 0\ntype txtY 0\ntype txtX2 0\ntype txtY2 \" 4.72\"\nclick cmdOK\n"
          "pick 20000 5000 snap 100\npick 20000 11000 snap 100\nescape\n");
    Outcome r = Program(
        {"run", "known.zsim", "--drawing", kExamples + "/site.dxf", "--out", "out", "--quiet"});
    ASSERT_EQ(ExitCode(r), 0) << r.err;
    // rfind with position 0 tests for a prefix: the check has to be the very first thing printed,
    // even with --quiet.
    EXPECT_EQ(
        r.out.rfind("既知点間の距離　図面 4.717 m、測量 4.720 m、差 -3.0 mm、比 1.000638\n", 0), 0u)
        << r.out;
    // Searching from byte 1 passes over the line at the start, so a hit would be a second one.
    EXPECT_EQ(r.out.find(check, 1), std::string::npos) << "once: " << r.out;

    // Another output folder than the first run's: "out" now holds outputs, and a run without
    // --force refuses to replace them.
    r = Program({"run", kExamples + "/sessions/rotation.zsim", "--drawing", kExamples + "/site.dxf",
                 "--out", "rotation", "--quiet"});
    ASSERT_EQ(ExitCode(r), 0) << r.err;
    EXPECT_EQ(r.out.find(check), std::string::npos) << r.out;
}

TEST_F(E2e, NoViewEndsTheCommandAtOnce) {
    // A script with no actions is enough, because no dialog may open here; one that did would find
    // the script exhausted and fail the run.
    Write(dir_ / "empty.zsim", "# nothing to do\n");
    const Outcome r =
        Program({"run", "empty.zsim", "--view", "0", "--out", "out", "--transcript", "t.txt"});
    ASSERT_EQ(ExitCode(r), 0) << r.err;
    EXPECT_EQ(Order(Read(dir_ / "t.txt")),
              (std::vector<std::string>{"ZelGetZelVersion", "ZelGetView", "ZelExitCommand",
                                        "ZelExitCommand"}));
}

TEST_F(E2e, AnOldHostGetsTheVersionMessageAndNoView) {
    // The `answer ok` takes the message box. The version passed below, 2, 0, 2, 7, is one step
    // under the 2, 0, 2, 8 that the message asks for. The run still ends with status 0: the
    // command declining to work is not a failure of the host.
    Write(dir_ / "old.zsim", "answer ok\n");
    const Outcome r = Program({"run", "old.zsim", "--host-version", "2, 0, 2, 7", "--out", "out",
                               "--transcript", "t.txt"});
    ASSERT_EQ(ExitCode(r), 0) << r.err;
    const std::string t = Read(dir_ / "t.txt");
    EXPECT_NE(
        t.find(
            "ui message \"このオプションコマンドはZelora for Windows Ver 2, 0, 2, 8以上で使用して下"
            "さい\""),
        std::string::npos)
        << t;
    EXPECT_EQ(t.find("ZelGetView"), std::string::npos);
}

// One way for `run` to fail. args are put between the script name and --out; $SITE and a leading
// $FIXTURES/ in them are replaced by real paths in the test body.
struct Failure {
    const char* name;
    const char* script;  // written as s.zsim
    std::vector<std::string> args;
    const char* says;  // a part of the one-line message
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.name;
}

class Failures : public E2e, public ::testing::WithParamInterface<Failure> {};

TEST_P(Failures, OneLineErrorNonZeroExitNoOutput) {
    const Failure& f = GetParam();
    Write(dir_ / "s.zsim", f.script);
    std::vector<std::string> args = {"run", "s.zsim"};
    // A copy, since the placeholder is replaced in it while the parameter stays const. "$FIXTURES"
    // has 9 characters, so substr(9) keeps the slash: "$FIXTURES/far.dxf" becomes the fixture
    // folder followed by "/far.dxf".
    for (std::string a : f.args) {
        if (a == "$SITE") a = kExamples + "/site.dxf";
        if (a.starts_with("$FIXTURES/")) a = ZELSIM_FIXTURES + a.substr(9);
        args.push_back(a);
    }
    args.insert(args.end(), {"--out", "out"});
    const Outcome r = Program(args);
    EXPECT_NE(ExitCode(r), 0);
    EXPECT_NE(r.err.find(f.says), std::string::npos) << r.err;
    // Exactly one newline also rules out an error of the command line itself, which prints its
    // usage on further lines.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("zelora-sim: ", 0), 0u) << r.err;
    // No output folder, no working folder left behind.
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_TRUE(e.path().extension() == ".zsim" || e.path().extension() == ".dxf")
            << "left behind: " << e.path();
}

// The shortest session that runs through: OK in the start dialog, then escape at the first input.
// With it a case fails through its arguments, not through the script.
const char* const kStartThenStop = "click OK\nescape\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Failures,
    ::testing::Values(
        Failure{
            "WrongScriptLine", "click OK\n\npik 1 2\n", {}, "s.zsim line 3: expected an action"},
        Failure{"BadNumber", "click OK\npick 1 x\n", {}, "s.zsim line 2: pick: expected Y"},
        Failure{"UnclosedQuote", "type Text1 \"P\n", {}, "s.zsim line 1: expected a closing \""},
        Failure{"MissingLibrary",
                kStartThenStop,
                {"--library", "/nonexistent/libpelmora.so.1"},
                "cannot load the control library /nonexistent/libpelmora.so.1"},
        Failure{"UnknownProgId",
                kStartThenStop,
                {"--progid", "Tavomark.Nothing"},
                "has no control 'Tavomark.Nothing'"},
        Failure{"ScriptRunsOutInADialog",
                "click Op2\n",
                {},
                "s.zsim line 1: the script has no more "
                "actions for the dialog"},
        Failure{"ActionDoesNotFitTheDialog", "answer ok\n", {}, "s.zsim line 1: cannot answer OK"},
        Failure{"ActionLeftOver",
                "click OK\nescape\npick 1 2\n",
                {},
                "s.zsim line 3: `pick 1 2` was "
                "left over"},
        Failure{"DialogActionWithNoDialog",
                "click OK\npick 1 2\nclick cmdOK\nclick cmdOK\n",
                {},
                "cannot click cmdOK"},
        Failure{"UnreadableDrawing",
                kStartThenStop,
                {"--drawing", "missing.dxf"},
                "cannot read the drawing"},
        Failure{"NotADrawing", kStartThenStop, {"--drawing", "s.zsim"}, "it is not a DXF drawing"},
        Failure{"ADrawingBeyondReach",
                kStartThenStop,
                {"--drawing", "$FIXTURES/far.dxf"},
                "fixtures/far.dxf line 14: the value \"1.0000001e300\" of group code 11 reaches "
                "beyond 1e+300 mm from the origin"},
        Failure{"SnapWithoutADrawing",
                "click OK\npick 100 100\npick 2000 2500 snap 300\n",
                {},
                "s.zsim line 3: `pick 2000 2500 snap 300` has nothing to snap to: no drawing "
                "was given (--drawing FILE)"},
        Failure{"SnapFindsNothing",
                "click OK\npick 100000 100000 snap 10\n",
                {"--drawing", "$SITE"},
                "s.zsim line 2: no entity point within 10 mm"},
        Failure{"SaveOutsideTheOutputFolder", "save-as ../x.sim\n", {}, "s.zsim line 1: save-as"},
        Failure{"UnwritableTranscript",
                kStartThenStop,
                {"--transcript", "nowhere/t.txt"},
                "cannot write the transcript nowhere/t.txt"},
        Failure{"SaveAsTheOutputFoldersLock",
                "click OK\nescape\nsave-as .zelora-sim-lock\n",
                {"--force"},
                "s.zsim line 3: `save-as .zelora-sim-lock`: names beginning .zelora-sim- are the "
                "host's own"},
        Failure{"SaveAsTheHostsOwnDrawing",
                "click OK\nescape\nsave-as site.svg\n",
                {"--drawing", "$SITE"},
                "s.zsim line 3: `save-as site.svg`: the host writes"}),
    [](const auto& info) { return std::string(info.param.name); });

// The files of a folder, by name, with what they hold ("/" for a folder).
std::map<std::string, std::string> Listing(const fs::path& dir) {
    // Goes one level deep: a folder is listed as "/" whatever it holds, so a test that cares about
    // the inside of a folder has to read it separately. The map sorts by name, which makes two
    // listings comparable whatever order the file system returns.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = e.is_directory() ? "/" : Read(e.path());
    return files;
}

// In the byte order Names returns, where '-' sorts before '.' and so site-report.txt comes before
// site.dxf. Compared as a whole list, so a lock file or staging folder left in the output folder
// fails the test as well.
const std::vector<std::string> kDemoOutputs = {"site-report.txt", "site.dxf", "site.sim",
                                               "site.svg"};

std::vector<std::string> Names(const std::map<std::string, std::string>& listing) {
    std::vector<std::string> names;
    for (const auto& [name, text] : listing)
        names.push_back(name);
    return names;
}

TEST_F(E2e, OutputsGoIntoTheCurrentFolderAndThroughALinkToAnotherFileSystem) {
    // The staging folder lies inside the output folder, so neither its parent nor the
    // file system the path starts on matters.
    fs::create_directories(dir_ / "here");
    // The trailing "/." names the folder itself, so the last part of the path is no usable folder
    // name.
    Outcome r = Program({"demo", "--quiet", "--out", "here/."});
    ASSERT_EQ(ExitCode(r), 0) << r.err;
    EXPECT_EQ(Names(Listing(dir_ / "here")), kDemoOutputs);

    const fs::path elsewhere = fs::path("/dev/shm") / dir_.filename();
    struct stat shm {
    }, tmp{};
    // Different device numbers prove that the two folders lie on different file systems, where a
    // rename from one to the other would fail. On one and the same file system the second half
    // would show nothing, so it is skipped.
    if (stat("/dev/shm", &shm) != 0 || stat(dir_.c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, dir_ / "link");
    r = Program({"demo", "--quiet", "--out", "link"});
    // Listed and removed before the assertion on the exit code: TearDown deletes dir_ and with it
    // the link, not the folder in /dev/shm, which a failed assertion would otherwise leave there.
    const auto there = Listing(elsewhere);
    fs::remove_all(elsewhere);
    ASSERT_EQ(ExitCode(r), 0) << r.err;
    EXPECT_EQ(Names(there), kDemoOutputs);
}

TEST_F(E2e, AFailedCommitPutsEveryOldFileBack) {
    // site.svg, the last file moved in, cannot replace a folder: the files moved before
    // it go out again and the old site.sim comes back.
    fs::create_directories(dir_ / "out/site.svg");
    // A file inside makes the folder non-empty, and its text shows later that the folder was
    // neither emptied nor replaced.
    Write(dir_ / "out/site.svg/keep", "kept");
    Write(dir_ / "out/site.sim", "old");
    const auto before = Listing(dir_ / "out");
    // --force is needed to get as far as the commit; without it the old site.sim alone would have
    // the run refused.
    const Outcome r = Program({"demo", "--quiet", "--out", "out", "--force"});
    EXPECT_EQ(ExitCode(r), 1);
    EXPECT_NE(r.err.find("site.svg"), std::string::npos) << r.err;
    EXPECT_EQ(Listing(dir_ / "out"), before);
    // Checked on its own because Listing shows site.svg merely as "/".
    EXPECT_EQ(Read(dir_ / "out/site.svg/keep"), "kept");
}

TEST_F(E2e, StagingFoldersOfDeadRunsAreRemovedThoseOfLiveRunsKept) {
    // A live run holds the lock of its staging folder; the id in the name does not count.
    const std::string deadName = ".zelora-sim-" + std::to_string(getpid()) + "-Ab12Cd";
    const std::string liveName = ".zelora-sim-" + std::to_string(getpid()) + "-Ef34Gh";
    for (const auto& name : {deadName, liveName}) {
        fs::create_directories(dir_ / "out" / name);
        Write(dir_ / "out" / name / "site.svg", "half");
    }
    // flock works on an open folder too and belongs to this open file, so the program's own
    // attempt to lock the folder conflicts with it. The descriptor has to stay open until the run
    // has ended: closing it gives the lock up.
    const int live = open((dir_ / "out" / liveName).c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    const Outcome r = Program({"demo", "--quiet", "--out", "out"});
    close(live);
    ASSERT_EQ(ExitCode(r), 0) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "out" / deadName));
    EXPECT_TRUE(fs::exists(dir_ / "out" / liveName / "site.svg"));
}

TEST_F(E2e, ARunIntoAFolderAnotherRunHoldsIsRefusedAtOnce) {
    Write(dir_ / "out/site.sim", "old");
    const auto before = Listing(dir_ / "out");
    // Stands in for the other run by holding the lock file of the output folder. The lock is
    // released after Program returns, so a program that waited for it would hang this test instead
    // of failing it.
    const int held = open((dir_ / "out/.zelora-sim-lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const Outcome r = Program({"demo", "--quiet", "--out", "out", "--force"});
    EXPECT_EQ(ExitCode(r), 1);
    EXPECT_EQ(r.err, "zelora-sim: the output folder " + (dir_ / "out").string() +
                         " is in use by another run\n");
    // The text the command shows after saving: without it on the output, the refusal came before
    // the session had saved anything. --force does not override the lock.
    EXPECT_EQ(r.out.find("保存しました"), std::string::npos) << r.out;
    close(held);
    // The lock file was made by this test after the first listing, so it has to go before the two
    // are compared.
    fs::remove(dir_ / "out/.zelora-sim-lock");
    EXPECT_EQ(Listing(dir_ / "out"), before);
}

TEST_F(E2e, ARunThatFailsStillPutsBackTheOldFilesOfACommitCutShort) {
    // A commit killed after its first file moved in: site.sim new, site.dxf not yet.
    Write(dir_ / "out/site.sim", "new");
    Write(dir_ / "out/site.dxf", "old dxf");
    // Nobody holds a lock on this folder, so it counts as the leftover of a dead run. It holds the
    // new file not yet moved, the old files under old/ and a journal of what the commit was
    // replacing.
    const fs::path staging = dir_ / "out/.zelora-sim-1-Ab12Cd";
    Write(staging / "site.dxf", "new dxf");
    Write(staging / ".zelora-sim-commit/old/site.sim", "old");
    Write(staging / ".zelora-sim-commit/old/site.dxf", "old dxf");
    // The length is given because the text contains NUL bytes, at the first of which a plain C
    // string would end: 20 bytes for the header line with its newline, then 10 for each entry with
    // its NUL, 40 in all.
    Write(staging / ".zelora-sim-commit/journal",
          std::string("zelora-sim commit 1\nosite.dxf\0osite.sim\0", 40));
    // The script does not exist, so the run itself writes no outputs. The restored site.sim and
    // the vanished staging folder come from the recovery alone.
    const Outcome r = Program({"run", "missing.zsim", "--out", "out"});
    EXPECT_EQ(ExitCode(r), 1);
    EXPECT_NE(r.err.find("missing.zsim"), std::string::npos) << r.err;
    EXPECT_EQ(Listing(dir_ / "out"),
              (std::map<std::string, std::string>{{"site.dxf", "old dxf"}, {"site.sim", "old"}}));
}

TEST_F(E2e, ExistingOutputsAreReplacedOnlyWithForce) {
    Write(dir_ / "out/site.sim", "old");
    Write(dir_ / "out/other.txt", "not ours");
    // Includes other.txt, which no run writes: the refused run must leave it as it is, and --force
    // covers the outputs of the run, not the rest of the folder.
    const auto before = Listing(dir_ / "out");
    Outcome r = Program({"demo", "--quiet", "--out", "out"});
    EXPECT_EQ(ExitCode(r), 1);
    EXPECT_NE(r.err.find("site.sim"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(Listing(dir_ / "out"), before);
    // Refused before the run: the command never started.
    EXPECT_EQ(r.out.find("保存しました"), std::string::npos) << r.out;

    r = Program({"demo", "--quiet", "--out", "out", "--force"});
    ASSERT_EQ(ExitCode(r), 0) << r.err;
    EXPECT_EQ(Read(dir_ / "out/site.sim"), Read(fs::path(kGolden) / "site.sim"));
    EXPECT_EQ(Read(dir_ / "out/other.txt"), "not ours");
}

TEST_F(E2e, ASaveTheCommandReportsAsFailedFailsTheRun) {
    // The demonstration with a SIMA file name longer than a file name may be: the command
    // shows its failure box, which the script's `answer ok` takes.
    std::string script = Read(kExamples + "/sessions/demo.zsim");
    const std::string save = "save-as site.sim";
    const auto at = script.find(save);
    // Without the line to replace, at would be npos and the replace below would throw; this says
    // instead that the example script has changed.
    ASSERT_NE(at, std::string::npos);
    // 304 characters, beyond the 255 that common Linux file systems allow for one name.
    const std::string tooLong = std::string(300, 'x') + ".sim";
    script.replace(at, save.size(), "save-as " + tooLong);
    // One more than the newlines before the save line gives its number counted from 1. The
    // replacement starts at that position, so the count is right although the script has already
    // been changed.
    const auto line = 1 + std::count(script.begin(), script.begin() + static_cast<long>(at), '\n');
    Write(dir_ / "long.zsim", script);
    const Outcome r =
        Program({"run", "long.zsim", "--drawing", kExamples + "/site.dxf", "--out", "out"});
    EXPECT_EQ(ExitCode(r), 1);
    EXPECT_EQ(r.err.rfind("zelora-sim: long.zsim line " + std::to_string(line) + ": ", 0), 0u)
        << r.err;
    // The host's line holds both the file name and the text of the command's own failure box,
    // checked below. The session takes the box and goes on, yet the run has to end with 1 and
    // without an output folder.
    EXPECT_NE(r.err.find("could not save " + tooLong + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ファイル名が長すぎます"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "out"));
}

// One command line with its exit status: 0 done, 1 a failure of the run, 2 a wrong command line.
// says is looked for on one stream, chosen by toStderr.
struct Invocation {
    const char* name;
    std::vector<std::string> args;  // after the program; a script s.zsim holds "click Op2"
    int status;
    bool toStderr;     // where the text is
    const char* says;  // a part of it
};

void PrintTo(const Invocation& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public E2e, public ::testing::WithParamInterface<Invocation> {};

TEST_P(CommandLine, ExitStatusAndMessageFollowTheConventions) {
    const Invocation& c = GetParam();
    // Op2 leaves the start dialog open with no action to follow, so a case that gets as far as
    // running this script cannot succeed by accident.
    Write(dir_ / "s.zsim", "click Op2\n");
    const Outcome r = Program(c.args);
    EXPECT_EQ(ExitCode(r), c.status) << r.out << r.err;
    const std::string& text = c.toStderr ? r.err : r.out;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    if (c.status == 2) {
        // "zelora-sim: " is 12 characters long, so r.err[12] below is the first letter of the
        // message itself. It is cast because isupper is undefined for negative char values.
        EXPECT_EQ(r.err.rfind("zelora-sim: ", 0), 0u) << r.err;
        // The parser's messages in the program's own lower-case style.
        EXPECT_FALSE(std::isupper(static_cast<unsigned char>(r.err[12]))) << r.err;
        EXPECT_NE(r.err.find("\nusage: zelora-sim"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Usage"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    if (c.status == 1) {
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    if (c.status == 0) {
        EXPECT_EQ(r.err, "");
    }
    // No case completes a run: they show help or a version, or fail. So none may leave this folder
    // behind.
    EXPECT_FALSE(fs::exists(dir_ / "zelora-sim-out"));
}

// A wrong value can fail at two levels. `--view abc` is refused while the command line is read and
// ends with 2 and the usage; `--host-version abcd` is accepted there, is refused by the control
// once it starts and ends with 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        Invocation{"NoSubcommand", {}, 2, true, "zelora-sim: a subcommand is required\n"},
        Invocation{"UnknownSubcommand", {"frobnicate"}, 2, true, "unknown subcommand 'frobnicate'"},
        Invocation{"UnknownOption",
                   {"run", "s.zsim", "--nope"},
                   2,
                   true,
                   "zelora-sim: unexpected argument: --nope\n"},
        Invocation{"MissingScript", {"run"}, 2, true, "usage: zelora-sim run"},
        Invocation{"NotANumber",
                   {"run", "s.zsim", "--view", "abc"},
                   2,
                   true,
                   "zelora-sim: cannot read the value of --view: abc\n"},
        Invocation{"HelpOfASubcommand", {"help", "run"}, 0, false, "--force"},
        Invocation{
            "HelpOfNoSubcommand", {"help", "nosuch"}, 2, true, "unknown subcommand 'nosuch'"},
        Invocation{"ShortVersion", {"-v"}, 0, false, "zelora-sim " ZELSIM_VERSION "\nlibpelmora "},
        Invocation{"MissingValue", {"run", "s.zsim", "--out"}, 2, true, "--out"},
        Invocation{"HelpOption", {"--help"}, 0, false, "Exit status: 0 done, 1"},

        Invocation{"HelpSubcommand", {"help"}, 0, false, "Exit status: 0 done, 1"},
        Invocation{"RunHelp", {"run", "--help"}, 0, false, "--force"},
        Invocation{"MissingScriptFile", {"run", "none.zsim"}, 1, true, "none.zsim"},
        // The control refuses the version text (type mismatch): that is the failure,
        // not the start dialog's actions it never reached.
        Invocation{"UnreadableHostVersion",
                   {"run", "s.zsim", "--host-version", "abcd"},
                   1,
                   true,
                   "s.zsim: the control's ZelInitCommand failed: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(E2e, RefusedScriptsAndOutputFoldersSayTheRealReason) {
    // Scripts are read as drawings are: a FIFO would block, a device never end.
    ASSERT_EQ(mkfifo((dir_ / "fifo.zsim").c_str(), 0644), 0);
    // 16 << 20 bytes are 16 MiB; one byte more is the smallest file over the limit. It consists of
    // '#', a comment to the script reader, so its size is the one thing to object to.
    std::ofstream(dir_ / "big.zsim") << std::string((16 << 20) + 1, '#');
    Write(dir_ / "s.zsim", "click OK\nescape\n");
    // create_symlink takes the target first: "dangling" points to a path that does not exist,
    // "loop" to itself, which the system reports as too many levels of links.
    fs::create_symlink("nowhere/x", dir_ / "dangling");
    fs::create_symlink("loop", dir_ / "loop");
    // Output folders given relative are reported with their full path, scripts as they were typed;
    // hence the prefix in some of the expected messages.
    const std::string at = dir_.string() + "/";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"run", "fifo.zsim"},
         "cannot read the session script fifo.zsim: it is not a regular file"},
        {{"run", "/dev/zero"},
         "cannot read the session script /dev/zero: it is not a regular file"},
        {{"run", "big.zsim"},
         "cannot read the session script big.zsim: it is larger than the limit of 16 MiB"},
        {{"run", "s.zsim", "--out", "/proc/self/x"},
         "cannot make the output folder /proc/self/x: No such file or directory"},
        {{"run", "s.zsim", "--out", "dangling"},
         "cannot use the output folder " + at + "dangling: it is a symbolic link to nothing"},
        {{"run", "s.zsim", "--out", "loop"},
         "cannot use the output folder " + at + "loop: Too many levels of symbolic links"},
        {{"run", "s.zsim", "--out", "s.zsim"}, "the output folder " + at + "s.zsim is a file"},
    };
    for (const auto& [args, says] : cases) {
        const Outcome r = Program(args);
        EXPECT_EQ(ExitCode(r), 1) << args.back();
        // The whole of stderr is compared, so this also proves that there is one line and no usage
        // text, which belongs to exit status 2.
        EXPECT_EQ(r.err, "zelora-sim: " + says + "\n");
    }
}

TEST_F(E2e, AFileSizeLimitIsReportedAsOneLineAndLeavesNoOutput) {
    // site.dxf and site.svg are some kilobytes.
    const Outcome r = Program({"demo", "--quiet", "--out", "out"}, Limit{false, 1000});
    // Writing past the file size limit sends SIGXFSZ, whose default action ends the process. A
    // normal exit shows that the program survives the signal and gets the write error instead,
    // which it can report.
    ASSERT_TRUE(WIFEXITED(r.status)) << "ended by signal " << WTERMSIG(r.status);
    EXPECT_EQ(ExitCode(r), 1);
    const std::string& err = r.err;
    // Stops at "site." so the test does not depend on which of the outputs passes the 1000 bytes
    // first.
    EXPECT_EQ(err.rfind("zelora-sim: cannot write site.", 0), 0u) << err;
    EXPECT_NE(err.find(": File too large\n"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(fs::exists(dir_ / "out"));
}

TEST_F(E2e, OutOfMemoryIsOneLineAndLeavesNoOutput) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps more than any address space limit here";
#else
    // 17 x 17 copies of 999 half circles: 9 million points, within the point budget, in a
    // run limited to 64 MB of address space more than the program needs to start (which
    // depends on the libraries it loads), where the drawing needs some 200 MB more.
    rlim_t start = 32u << 20;
    // Probes in steps of 16 MB from 32 MB on, until `--version` gets through loading and exits
    // with 0. The bound of 4096 MB ends the loop when the program does not start for some other
    // reason.
    while (start < (4096ull << 20) && ExitCode(Program({"--version"}, Limit{true, start})) != 0)
        start += 16u << 20;
    ASSERT_LT(start, 4096ull << 20) << "the program does not start under any limit";
    std::string drawing =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n3\nB\n"
        "0\nLWPOLYLINE\n8\n0\n90\n1000\n70\n0\n";
    // Group code 42 with 1 makes the segment after a vertex a half circle. The polyline is open
    // (70 is 0), so 1000 vertices give 999 of them.
    for (int i = 0; i < 1000; ++i)
        drawing += "10\n" + std::to_string(i) + "\n20\n0\n42\n1\n";
    // 70 and 71 of the INSERT are its columns and rows: 17 x 17 = 289 copies, 288,711 half circles
    // from a file of a few kilobytes. Reading the file takes little memory; expanding the copies
    // is what needs it.
    drawing +=
        "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n"
        "0\n30\n0\n70\n17\n71\n17\n44\n10\n45\n10\n0\nENDSEC\n0\nEOF\n";
    Write(dir_ / "many.dxf", drawing);
    Write(dir_ / "s.zsim", "click OK\nescape\n");
    const Outcome r = Program({"run", "s.zsim", "--drawing", "many.dxf", "--out", "out", "--quiet"},
                              Limit{true, start + (64u << 20)});
    EXPECT_EQ(ExitCode(r), 1);
    // Compared whole: the message has to come out complete even though memory has just run out,
    // with nothing printed before or after it.
    EXPECT_EQ(r.err, "zelora-sim: out of memory\n");
    EXPECT_FALSE(fs::exists(dir_ / "out"));
#endif
}

#ifdef ZELSIM_GUI_BUILT
// The desktop subcommands give their help and refuse a drawing they cannot read as `run`
// does, before any window opens.
INSTANTIATE_TEST_SUITE_P(
    Desktop, CommandLine,
    ::testing::Values(
        Invocation{"HelpOfTheGui", {"help", "gui"}, 0, false, "--text-height"},
        Invocation{"GuiOnAMissingDrawing",
                   {"gui", "none.dxf"},
                   1,
                   true,
                   "zelora-sim: cannot read the drawing none.dxf: No such file or directory"},
        Invocation{"GuiOnAFolder", {"gui", "."}, 1, true, "cannot read the drawing .: "}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

TEST_F(E2e, VersionNamesTheProgramAndBothLibrariesAsBuilt) {
    const Outcome r = Program({"--version"});
    ASSERT_EQ(ExitCode(r), 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Exactly three lines: program, control library, geometry library. The fourth getline has to
    // fail, so a new line in the version output needs a change here.
    std::istringstream lines(r.out);
    std::string program, control, geometry, more;
    std::getline(lines, program);
    std::getline(lines, control);
    std::getline(lines, geometry);
    EXPECT_FALSE(std::getline(lines, more)) << r.out;
    EXPECT_EQ(program, "zelora-sim " ZELSIM_VERSION);
    // Asked of the control library, and read from zelgeo's file.
    EXPECT_EQ(control.rfind("libpelmora " PELMORA_VERSION " (", 0), 0u) << control;
    // A prefix test that ends after the soname and a comma, since what follows depends on the
    // machine. The versions are macros set by the build, so a new version needs no edit here.
    EXPECT_EQ(geometry.rfind("zelgeo " ZELGEO_VERSION " (" ZELGEO_SONAME ", ", 0), 0u) << geometry;
}

}  // namespace
