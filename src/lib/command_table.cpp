/*
 * Dispatches a page's call by name to a handler and turns that handler's outcome into a reply.
 * handle_invoke uses the length of the name to pick a slice of a table sorted at compile time,
 * compares names inside it, then runs the match in place or posts it to the blocking pool. Each
 * run_ function unpacks its arguments, calls the operation behind it and settles the reply, mostly
 * through the answer overloads. A failed operation therefore reaches the page as a rejection,
 * while the return value of handle_invoke only says whether the name was known.
 */
#include "lib/command_table.h"

#include "backup/backup.h"
#include "credentials/credentials.h"
#include "links/web_url.h"
#include "net/bridge.h"
#include "net/byte_array.h"
#include "runtime/command_args.h"
#include "update/update.h"

#include <algorithm>
#include <array>
#include <span>

namespace varnholt {

namespace {

// A sync body holds up the event loop until it has answered, so work that may wait long belongs
// under async. The run functions themselves are written alike for both.
enum class Kind {
    sync,  // runs to completion on the event-loop thread
    async, // moved to the blocking pool at once; answers when it ends
};

// Holds only a view of a string literal and a plain function pointer, which lets the whole table
// be built and sorted in constant expressions.
struct Command {
    std::string_view name;
    Kind kind;
    void (*run)(HostState& state, const PageJson& args, Reply& reply);
};

/// Answers with null on success, or rejects with the sentence.
void answer(Reply& reply, const Result<void>& result) {
    // Success carries no value to dereference here, so the generic overload below could not serve
    // this case.
    if (result) {
        reply.resolve(nullptr);
    } else {
        reply.reject(result.error());
    }
}

/// Answers with the value (null when there is none), or rejects with the sentence.
template <class T> void answer(Reply& reply, const Result<T>& result) {
    if (result) {
        reply.resolve(PageJson(*result));
    } else {
        reply.reject(result.error());
    }
}

// More specialised than the overload above, so overload resolution picks it for optional values.
// An empty optional is a success and resolves with null; only an error rejects.
template <class T> void answer(Reply& reply, const Result<std::optional<T>>& result) {
    if (!result) {
        reply.reject(result.error());
    } else if (*result) {
        reply.resolve(PageJson(**result));
    } else {
        reply.resolve(nullptr);
    }
}

// Each body takes its arguments in table order; the first one missing or mistyped rejects the call and the
// body does not run.
#define VARNHOLT_ARG(var, getter, command, key)                                                              \
    auto var = getter(command, args, key);                                                                   \
    if (!var) {                                                                                              \
        reply.reject(var.error());                                                                           \
        return;                                                                                              \
    }

void run_net_connect(HostState& state, const PageJson& args, Reply& reply) {
    // The macro declares `id` as the getter's result, not as the bare value, hence the `*id`
    // below. On an error it rejects and returns from this function.
    VARNHOLT_ARG(id, string_arg, "net_connect", "id");
    answer(reply, net_connect(state.connections, state.events, *id));
}

void run_net_send(HostState& state, const PageJson& args, Reply& reply) {
    VARNHOLT_ARG(id, string_arg, "net_send", "id");
    VARNHOLT_ARG(value, value_arg, "net_send", "bytes");
    auto bytes = bytes_from_json(value->get());
    if (!bytes) {
        // The conversion is not told which command it serves, so the prefix is added here.
        reply.reject("net_send: " + bytes.error());
        return;
    }
    answer(reply, net_send(state.connections, *id, *bytes));
}

void run_net_close(HostState& state, const PageJson& args, Reply& reply) {
    VARNHOLT_ARG(id, string_arg, "net_close", "id");
    net_close(state.connections, *id);
    reply.resolve(nullptr);
}

// Takes the unused arguments because every entry of the table shares one function signature.
void run_net_close_all(HostState& state, const PageJson& /*args*/, Reply& reply) {
    net_close_all(state.connections);
    reply.resolve(nullptr);
}

void run_credential_get(HostState& /*state*/, const PageJson& args, Reply& reply) {
    VARNHOLT_ARG(name, string_arg, "credential_get", "name");
    VARNHOLT_ARG(target, string_arg, "credential_get", "target");
    answer(reply, credential_get(*name, *target));
}

void run_credential_set(HostState& /*state*/, const PageJson& args, Reply& reply) {
    VARNHOLT_ARG(name, string_arg, "credential_set", "name");
    VARNHOLT_ARG(target, string_arg, "credential_set", "target");
    VARNHOLT_ARG(password, string_arg, "credential_set", "password");
    answer(reply, credential_set(*name, *target, *password));
}

void run_credential_delete(HostState& /*state*/, const PageJson& args, Reply& reply) {
    VARNHOLT_ARG(name, string_arg, "credential_delete", "name");
    VARNHOLT_ARG(target, string_arg, "credential_delete", "target");
    answer(reply, credential_delete(*name, *target));
}

void run_backup_read(HostState& /*state*/, const PageJson& /*args*/, Reply& reply) {
    answer(reply, backup_read());
}

void run_backup_read_old_client(HostState& /*state*/, const PageJson& /*args*/, Reply& reply) {
    answer(reply, backup_read_old_client());
}

void run_backup_write(HostState& /*state*/, const PageJson& args, Reply& reply) {
    VARNHOLT_ARG(text, string_arg, "backup_write", "text");
    answer(reply, backup_write(*text));
}

void run_update_check(HostState& state, const PageJson& /*args*/, Reply& reply) {
    answer(reply, update_check(state.update, state.update_settings));
}

void run_update_install(HostState& state, const PageJson& /*args*/, Reply& reply) {
    // Returns only when the install failed; a successful one restarts the process.
    answer(reply, update_install(state.update, state.update_settings));
}

void run_open_game_link(HostState& /*state*/, const PageJson& args, Reply& reply) {
    VARNHOLT_ARG(url, string_arg, "open_game_link", "url");
    answer(reply, open_game_link(*url));
}

#undef VARNHOLT_ARG

// The host's commands. Adding one is one line here.
constexpr std::array commands{
    Command{"net_connect", Kind::sync, run_net_connect},
    Command{"net_send", Kind::sync, run_net_send},
    Command{"net_close", Kind::sync, run_net_close},
    Command{"net_close_all", Kind::sync, run_net_close_all},
    Command{"credential_get", Kind::sync, run_credential_get},
    Command{"credential_set", Kind::sync, run_credential_set},
    Command{"credential_delete", Kind::sync, run_credential_delete},
    Command{"backup_read", Kind::sync, run_backup_read},
    Command{"backup_read_old_client", Kind::sync, run_backup_read_old_client},
    Command{"backup_write", Kind::sync, run_backup_write},
    Command{"update_check", Kind::async, run_update_check},
    Command{"update_install", Kind::async, run_update_install},
    Command{"open_game_link", Kind::async, run_open_game_link},
};

// A call's name is compared only with the names of its own length: 8 to 22 characters.
constexpr std::size_t shortest_name = 8;
// Also sizes `buckets`, so a longer command name needs this raised; "backup_read_old_client" sets
// the present 22.
constexpr std::size_t longest_name = 22;

// Stops the build when a new name falls outside the bounds, since handle_invoke would turn such a
// name away before looking at the table.
static_assert(std::ranges::all_of(commands, [](const Command& c) {
    return c.name.size() >= shortest_name && c.name.size() <= longest_name;
}));

// Sorting puts names of equal length side by side, so one index range describes them. Their order
// within a length does not matter, as the lookup compares each.
constexpr auto by_length = [] {
    auto sorted = commands;
    std::ranges::sort(sorted, {}, [](const Command& c) { return c.name.size(); });
    return sorted;
}();

/// For each name length, where its commands lie in by_length: [first, last).
constexpr auto buckets = [] {
    std::array<std::pair<std::size_t, std::size_t>, longest_name + 1> ranges{};
    for (std::size_t i = 0; i < by_length.size(); ++i) {
        auto& [first, last] = ranges[by_length[i].name.size()];
        // `last` is at least 1 once a length has been seen, so 0 marks its first command. The four
        // names of 14 characters sit at indices 7 to 10 and give [7, 11); a length without
        // commands, such as 10, keeps the empty [0, 0).
        first = last == 0 ? i : first;
        last = i + 1;
    }
    return ranges;
}();

} // namespace

bool handle_invoke(HostState& state, std::string_view name, const PageJson& args, Reply& reply) {
    // Must come before the lookup: a longer name would index past the end of `buckets`.
    if (name.size() < shortest_name || name.size() > longest_name) {
        return false;
    }
    const auto [first, last] = buckets[name.size()];
    for (const Command& command : std::span(by_length).subspan(first, last - first)) {
        if (command.name != name) {
            continue;
        }
        if (command.kind == Kind::sync) {
            command.run(state, args, reply);
        } else {
            // The job may run after this call has returned, so it owns a copy of the arguments and
            // takes over the reply, which the caller must not use afterwards. `state` is captured
            // by reference and has to outlive the job. The lambda is mutable because `run` needs a
            // non-const Reply.
            state.blocking.post([&state, run = command.run, args, reply = std::move(reply)]() mutable {
                run(state, args, reply);
            });
        }
        return true;
    }
    return false;
}

} // namespace varnholt
