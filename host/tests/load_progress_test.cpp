// A drawing's loading tells its progress: the store counts what it takes, the line on the
// terminal shows it only on a terminal and only for a large drawing, and clears itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "dxf/DrawingLoad.h"
#include "session/ProgressLine.h"

namespace zelsim {
namespace {

// Loading is exercised from DXF text built in memory: LinesText makes n vertical unit lines at x =
// 0 to n - 1, and LoadDrawingText parses them while a LoadProgress counts. The wording of each
// stage is then checked on counts set by hand, without a load. ProgressLine is checked last
// against a real pipe and a pseudo-terminal, whose other end Drain reads back.
std::string LinesText(int n) {
    std::string t = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < n; ++i)
        t += "0\nLINE\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n11\n" + std::to_string(i) +
             "\n21\n1\n";
    return t + "0\nENDSEC\n0\nEOF\n";
}

TEST(LoadProgress, TheStoreCountsWhatItTakesAndTheIndexFollows) {
    LoadProgress progress;
    Drawing d;
    LoadDrawingText(LinesText(300), "lines.dxf", d, {true, &progress});
    EXPECT_EQ(progress.expected(), 300u);
    EXPECT_EQ(progress.added(), 300u);
    EXPECT_EQ(progress.stage(), LoadProgress::Stage::Done);
    EXPECT_EQ(progress.PerMille(), 1000);
    EXPECT_FALSE(progress.Shown()) << "a small drawing";
    EXPECT_TRUE(d.IndexedForSnapping());
    // Once loaded the store tells nobody: the progress may be gone.
    d.AddUnderlay(Entity{});
    EXPECT_EQ(progress.added(), 300u);

    Drawing lazy;
    LoadDrawingText(LinesText(3), "lines.dxf", lazy, {false, nullptr});
    EXPECT_FALSE(lazy.IndexedForSnapping()) << "no snapping asked for: no index built";
}

TEST(LoadProgress, TextsOfEachStage) {
    LoadProgress p;
    p.Expect(400000);
    for (int i = 0; i < 100000; ++i)
        p.Added();
    EXPECT_TRUE(p.Shown());
    // A quarter of the entities reads as 22 %, not 25: this fits reading filling the first 90 %,
    // since 0.25 * 90 = 22.5 is cut to 22, and indexing then starts at 90.
    EXPECT_EQ(p.Text(), "reading 22 % (100000 of 400000 entities)");
    p.SetStage(LoadProgress::Stage::Indexing);
    EXPECT_EQ(p.Text(), "indexing for snapping 90 %");
}

// Everything written to the terminal's other end so far.
std::string Drain(int fd) {
    std::string out;
    char buffer[4096];
    // The descriptor must be non-blocking: the writing end is still open here, so an empty pipe or
    // terminal has to end the loop with an error from read instead of waiting.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    return out;
}

TEST(ProgressLine, OnATerminalOnlyAndClearedAtTheEnd) {
    LoadProgress large;
    large.Expect(kProgressEntities + 1);
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_NONBLOCK), 0);
    { const ProgressLine line(large, "big.dxf", pipeFds[1]); }
    EXPECT_EQ(Drain(pipeFds[0]), "") << "a pipe is no terminal";
    close(pipeFds[0]);
    close(pipeFds[1]);

    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    fcntl(master, F_SETFL, O_NONBLOCK);
    LoadProgress small;
    small.Expect(10);
    {
        const ProgressLine quiet(small, "small.dxf", slave);
        const ProgressLine shown(large, "big.dxf", slave);
        // Leaves time for the line to be drawn; both lines are destroyed before the draining
        // below, so the clearing is in the output too.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    const std::string out = Drain(master);
    EXPECT_NE(out.find("\rzelora-sim: big.dxf: reading 0 % (0 of 100001 entities)\x1b[K"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("small.dxf"), std::string::npos) << "a small drawing shows nothing";
    EXPECT_TRUE(out.ends_with("\r\x1b[K")) << "the line is left cleared";
    close(master);
    close(slave);
}

}  // namespace
}  // namespace zelsim
