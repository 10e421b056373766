#pragma once
// The update commands: ask the feed for a newer version, then download, verify and install it and restart.

#include "lib/page_json.h"
#include "lib/result.h"
#include "update/update_state.h"

#include <optional>
#include <string>

namespace varnholt {

struct UpdateSettings {
    std::string endpoint;        // the feed, an https address
    std::string pubkey_base64;   // the minisign public key every package must be signed with
    std::string current_version; // the running version
    std::string executable_path; // the running executable; symbolic links such as /proc/self/exe are resolved
    std::string ca_file;         // trusted roots instead of the system's; empty in the client, set by tests
};

/// The answer of `update_check`.
struct UpdateInfo {
    std::string version;              // the offered version
    std::string current;              // the running version
    std::optional<std::string> notes; // release notes, null in JSON when the feed has none
};

/// {version, current, notes}.
void to_json(PageJson& out, const UpdateInfo& info);

/// Forgets any earlier finding, asks the feed and remembers what it offers. Gives the update when a newer
/// version is offered, nothing when not (HTTP 204, or a version not above the running one). Blocks on the
/// network: run it on the blocking pool.
Result<std::optional<UpdateInfo>> update_check(UpdateState& state, const UpdateSettings& settings);

/// Takes the remembered update, downloads its package, verifies it against the configured key, replaces the
/// running executable and starts the new one in this process. Returns only on failure, after which the
/// update is forgotten and the old executable is unchanged. Blocks on the network: run it on the blocking
/// pool.
Result<void> update_install(UpdateState& state, const UpdateSettings& settings);

} // namespace varnholt
