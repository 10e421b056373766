#include "runtime/host_environment.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string_view>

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
    if (std::getenv(name) != nullptr || ::setenv(name, value, 0) != 0) {
        return;
    }
    HostOnly& added = host_only();
    const std::scoped_lock hold(added.lock);
    added.names.emplace_back(name);
}

std::vector<std::string> environment_for_programs() {
    HostOnly& added = host_only();
    const std::scoped_lock hold(added.lock);
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        if (std::ranges::find(added.names, name) == added.names.end()) {
            entries.emplace_back(text);
        }
    }
    return entries;
}

} // namespace varnholt
