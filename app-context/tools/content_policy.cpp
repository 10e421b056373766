/*
 * Checks the configured host names and joins them into a content security policy string.
 * parse_endpoints runs each entry through field and stops at the first one refused, so an
 * Endpoints it returns holds six checked values. content_security_policy then pastes those values
 * between scheme prefixes without escaping or checking them again. An Endpoints filled in any
 * other way needs the same checks before it is passed on.
 */
#include "content_policy.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>
#include <tuple>
#include <vector>

namespace varnholt::context_generator {

namespace {

// The framework's origins: its asset protocol (not enabled, so nothing matches it) and the origin its
// command channel is reached through.
constexpr std::string_view framework_asset_origin = "http://asset.localhost";
constexpr std::string_view framework_ipc_origin = "http://ipc.localhost";

// The allowed characters leave out spaces, semicolons, quotes, slashes and "*", which carry
// meaning in a policy, so an accepted value stays one source. 253 is the longest a DNS name can be
// in text form.
bool is_host_name(std::string_view text) {
    return !text.empty() && text.size() <= 253 && text.front() != '.' && text.front() != '-' &&
           std::ranges::all_of(text, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-';
           });
}

// Splits at the last colon: "localhost:8080" gives "localhost" and "8080". An earlier colon stays
// in the host part and is refused there.
bool is_host_and_port(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view port = text.substr(colon + 1);
    // The order matters: std::stoi runs only on one to five digits, so it neither throws nor
    // overflows (99999 at most) before the comparison with 65535.
    return is_host_name(text.substr(0, colon)) && !port.empty() && port.size() <= 5 &&
           std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; }) &&
           std::stoi(std::string(port)) <= 65535;
}

Result<std::string> field(const nlohmann::json& document, const char* key, bool with_port) {
    const auto found = document.find(key);
    if (found == document.end() || !found->is_string())
        return fail(std::string("The endpoints file has no text entry \"") + key + "\".");
    const std::string value = found->get<std::string>();
    if (with_port ? !is_host_and_port(value) : !is_host_name(value))
        return fail(std::string("The endpoints entry \"") + key + "\" is not a " +
                    (with_port ? "host name with a port" : "host name") + ": \"" + value + "\".");
    return value;
}

} // namespace

Result<Endpoints> parse_endpoints(const nlohmann::json& document) {
    if (!document.is_object())
        return fail("The endpoints file does not hold a JSON object.");
    Endpoints endpoints;
    // Each row ties a JSON key to its check and to the member of the local result it fills. The
    // rows are read in this order, which decides which of several bad entries is reported.
    const std::array<std::tuple<const char*, bool, std::string*>, 6> fields{{
        {"liveGameHost", false, &endpoints.live_game_host},
        {"developmentGameHost", false, &endpoints.development_game_host},
        {"downloadsHost", false, &endpoints.downloads_host},
        {"mainWebSite", false, &endpoints.main_web_site},
        {"localEngine", true, &endpoints.local_engine},
        {"developmentServer", true, &endpoints.development_server},
    }};
    for (const auto& [key, with_port, target] : fields) {
        Result<std::string> value = field(document, key, with_port);
        if (!value)
            return fail(value.error());
        *target = std::move(*value);
    }
    return endpoints;
}

std::string content_security_policy(const Endpoints& e, std::span<const std::string> script_hashes,
                                    PolicyBuild build) {
    std::vector<std::string> media_sources{"'self'", "https://" + e.main_web_site};
    std::vector<std::string> connect_sources{"wss://" + e.live_game_host,
                                             "https://" + e.live_game_host,
                                             "wss://" + e.development_game_host,
                                             "https://" + e.development_game_host,
                                             "https://" + e.downloads_host,
                                             "'self'",
                                             "ipc:",
                                             std::string(framework_ipc_origin),
                                             "ws://" + e.local_engine,
                                             "ws://" + e.development_server};
    // The local engine's deployment service, read over plain http beside the engine socket.
    connect_sources.push_back("http://" + e.local_engine);
    if (build == PolicyBuild::demo)
        media_sources.push_back("http://" + e.local_engine);
    // A vector of pairs rather than a map, which would sort the directives by name.
    const std::vector<std::pair<std::string, std::vector<std::string>>> directives{
        {"default-src", {"'self'"}},
        {"script-src", {"'self'", "'wasm-unsafe-eval'"}},
        {"style-src", {"'self'", "'unsafe-inline'"}},
        {"img-src", {"'self'", "asset:", std::string(framework_asset_origin), "data:", "blob:"}},
        {"font-src", {"'self'", "data:"}},
        {"connect-src", connect_sources},
        {"media-src", media_sources},
        {"worker-src", {"'self'", "blob:"}},
    };
    std::string policy;
    // Each entry is taken by value because the table is const and the script-src list is extended
    // below.
    for (auto [name, sources] : directives) {
        if (name == "script-src")
            sources.insert(sources.end(), script_hashes.begin(), script_hashes.end());
        // The separator goes before each directive except the first, so the text starts
        // "default-src 'self'; script-src 'self'" and has no "; " at its end.
        if (!policy.empty())
            policy += "; ";
        policy += name;
        for (const std::string& source : sources)
            policy += " " + source;
    }
    return policy;
}

} // namespace varnholt::context_generator
