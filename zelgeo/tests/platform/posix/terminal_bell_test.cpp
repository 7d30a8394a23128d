/*
 * Checks that MessageBeep sends a bell character to standard error when that is a terminal and
 * nothing when it is a pipe. Each half swaps standard error for one end of a channel, beeps, and
 * reads the other end.
 */
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/beep.h"

namespace {

namespace win = zelgeo::platform;

// Puts `fd` in place of standard error for the lifetime of the object.
class StandardErrorAs {
  public:
    explicit StandardErrorAs(int fd) : saved_(dup(STDERR_FILENO)) { dup2(fd, STDERR_FILENO); }
    // Putting the saved descriptor back also closes the redirected copy; the fd passed in stays
    // the caller's to close.
    ~StandardErrorAs() {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

  private:
    int saved_;
};

// Bytes waiting on fd, without blocking.
std::string Pending(int fd) {
    std::string got;
    pollfd p{fd, POLLIN, 0};
    char buffer[16];
    // Each round waits up to 50 ms, so an empty result means that nothing came in that time.
    while (poll(&p, 1, 50) == 1 && (p.revents & POLLIN)) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

// The default sound outside Windows.
TEST(TerminalBell, RingsOnlyOnATerminal) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    {
        StandardErrorAs redirect(pipeFds[1]);
        win::MessageBeep(0);
    }
    EXPECT_EQ(Pending(pipeFds[0]), "") << "no bell into a pipe";
    close(pipeFds[0]);
    close(pipeFds[1]);

    // O_NOCTTY keeps the test from acquiring a controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    {
        StandardErrorAs redirect(terminal);
        win::MessageBeep(0);
    }
    EXPECT_EQ(Pending(master), "\a");
    close(terminal);
    close(master);
}

}  // namespace
