#include "links/web_url.h"
#include "runtime/host_environment.h"

#include <array>
#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

namespace varnholt {

namespace {

class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

/// Runs "xdg-open" `url` and waits for it. The opener gets the host's environment (without what the host set
/// only for itself) and standard streams, and no other descriptor of the host: whatever it starts (the
/// browser) may outlive the host.
Result<void> run_opener(const std::string& url) {
    SpawnActions actions;
    posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
    std::string program = "xdg-open";
    std::string argument = url;
    const std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};
    const ProgramEnvironment environment = environment_for_programs();
    pid_t child = 0;
    if (const int error =
            posix_spawnp(&child, program.c_str(), actions.get(), nullptr, argv.data(), environment.envp());
        error != 0) {
        return fail(os_error_text(error));
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return fail(os_error_text(errno));
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return fail("The default browser could not open the link");
    }
    return {};
}

} // namespace

Result<void> open_game_link(std::string_view url) {
    const auto link = web_url(url);
    if (!link) {
        return fail(link.error());
    }
    return run_opener(*link);
}

} // namespace varnholt
