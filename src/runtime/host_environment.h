#pragma once
// Variables the host sets in its own environment for the libraries it runs on, kept from the programs it
// starts for the user.

#include <string>
#include <vector>

namespace varnholt {

/// Sets `name` to `value` in this process's environment, where GTK, WebKit and the processes WebKit starts
/// for itself read it, and notes it so that the programs the host starts for the user (the browser that opens
/// a link) never get it. A variable that is already set (by the user, or whatever started the host) stays as
/// it is and reaches those programs as before. Call it before other threads use the environment.
void set_for_host_only(const char* name, const char* value);

/// The environment for a program the host starts for the user: this process's own, as "NAME=value" entries,
/// without the variables set_for_host_only added; `envp()` is the list `execve` and `posix_spawn` take, valid
/// while this lives. Moved, never copied: the list points into the entries.
class ProgramEnvironment {
  public:
    explicit ProgramEnvironment(std::vector<std::string> entries);
    ProgramEnvironment(ProgramEnvironment&&) = default;
    ProgramEnvironment& operator=(ProgramEnvironment&&) = default;
    ProgramEnvironment(const ProgramEnvironment&) = delete;
    ProgramEnvironment& operator=(const ProgramEnvironment&) = delete;
    ~ProgramEnvironment() = default;

    const std::vector<std::string>& entries() const { return entries_; }
    char* const* envp() const { return pointers_.data(); }

  private:
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};

ProgramEnvironment environment_for_programs();

} // namespace varnholt
