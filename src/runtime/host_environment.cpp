/*
 * Variables that are set here are also recorded by name in one process-wide, locked list. Building
 * a child program's environment copies the current one and drops the recorded names, so a variable
 * must be set before that copy to be filtered from it.
 */
#include "runtime/host_environment.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>

extern char** environ;

namespace varnholt {

namespace {

struct HostOnly {
    std::mutex lock;
    std::vector<std::string> names;
};

HostOnly& host_only() {
    static HostOnly added;
    return added;
}

} // namespace

void set_for_host_only(const char* name, const char* value) {
    // A variable already present is not recorded, so it still reaches started programs.
    if (std::getenv(name) != nullptr || ::setenv(name, value, 0) != 0) {
        return;
    }
    HostOnly& added = host_only();
    const std::scoped_lock hold(added.lock);
    added.names.emplace_back(name);
}

ProgramEnvironment::ProgramEnvironment(std::vector<std::string> entries) : entries_(std::move(entries)) {
    pointers_.reserve(entries_.size() + 1);
    for (std::string& entry : entries_) {
        // Moving the vector later keeps its strings in place, so these pointers stay valid.
        pointers_.push_back(entry.data());
    }
    pointers_.push_back(nullptr);
}

ProgramEnvironment environment_for_programs() {
    HostOnly& added = host_only();
    const std::scoped_lock hold(added.lock);
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // Cuts at the first '=': "A=b=c" gives "A".
        const std::string_view name = text.substr(0, text.find('='));
        if (std::ranges::find(added.names, name) == added.names.end()) {
            entries.emplace_back(text);
        }
    }
    return ProgramEnvironment(std::move(entries));
}

} // namespace varnholt
