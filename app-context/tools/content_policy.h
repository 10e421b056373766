#pragma once
// The content security policy every page of the client is sent with, built from the configured hosts.

#include "lib/result.h"

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>

namespace varnholt::context_generator {

struct Endpoints {
    std::string live_game_host;
    std::string development_game_host;
    std::string downloads_host;
    std::string main_web_site;
    std::string local_engine;       // host:port of the engine interface in development and tests
    std::string development_server; // host:port of the interface's development server
};

/// Reads endpoints.json; a missing entry or one that is not a plain host name (with a port where one is
/// expected) is refused, so nothing can slip extra sources or directives into the policy.
Result<Endpoints> parse_endpoints(const nlohmann::json& document);

/// Which client the policy is for.
enum class PolicyBuild {
    /// The shipped client (and its test build): sound and music from its own pages and the game's main web
    /// site; the local engine only over its WebSocket.
    shipped,
    /// The demo build played against the local simulator: also the local engine's port over http, where the
    /// simulator serves its own audio folder (media) and a builder's private export (connect).
    demo,
};

/// The policy: directives and sources in a fixed order, "; " between directives, and `script_hashes`
/// ("'sha256-...'") added at the end of script-src.
std::string content_security_policy(const Endpoints& endpoints,
                                    std::span<const std::string> script_hashes = {},
                                    PolicyBuild build = PolicyBuild::shipped);

} // namespace varnholt::context_generator
