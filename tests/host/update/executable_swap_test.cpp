/*
 * Runs restart_as for real, once in a forked child whose output is read through a pipe, and once
 * in the test process itself with a path that cannot be started.
 */
#include "runtime/host_environment.h"
#include "update/executable_swap.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace varnholt {
namespace {

/// What `env`, started by restart_as in a child process after the host set a variable of its own and the
/// user one, prints: the environment the restarted program got.
std::string environment_after_restart() {
    std::array<int, 2> pipe_ends{};
    if (::pipe(pipe_ends.data()) != 0) {
        return "(no pipe)";
    }
    // The variables are set after the fork, so they stay out of the test process's environment.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe_ends[1], STDOUT_FILENO);
        ::close(pipe_ends[0]);
        ::setenv("VARNHOLT_RESTART_USER", "mine", 1);
        set_for_host_only("VARNHOLT_RESTART_HOST", "1");
        (void)restart_as("/usr/bin/env");
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    std::string printed;
    std::array<char, 4096> chunk{};
    // The end of input comes only once no write end is open, which is why the parent closed its
    // own first. Reading goes before waitpid because a child facing a full pipe would never exit.
    for (ssize_t got = 0; (got = ::read(pipe_ends[0], chunk.data(), chunk.size())) > 0;) {
        printed.append(chunk.data(), static_cast<std::size_t>(got));
    }
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status 127 means restart_as came back.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? printed : "(the restart failed)";
}

TEST(RestartAs, StartsTheNewExecutableWithoutTheVariablesTheHostSetForItself) {
    const std::string environment = environment_after_restart();
    EXPECT_NE(environment.find("VARNHOLT_RESTART_USER=mine\n"), std::string::npos) << environment;
    EXPECT_NE(environment.find("PATH="), std::string::npos) << environment;
    EXPECT_EQ(environment.find("VARNHOLT_RESTART_HOST"), std::string::npos) << environment;
}

TEST(RestartAs, SaysWhyWhenTheExecutableCannotBeStarted) {
    // A call that succeeded would replace the test program, so the path must not exist.
    const Result<void> restarted = restart_as("/nonexistent/varnholt-new-client");
    ASSERT_FALSE(restarted);
    EXPECT_FALSE(restarted.error().empty());
}

} // namespace
} // namespace varnholt
