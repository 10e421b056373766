// The configured hosts go into the page policy; anything but a plain host name is refused, so a bad
// endpoints file cannot widen the policy.

#include "content_policy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace varnholt::context_generator {
namespace {

// Feeds endpoint documents to parse_endpoints() and compares what comes out, either the exact
// error sentence or the full policy text that content_security_policy() builds. This helper starts
// from six valid entries and changes one, so a refusal can be traced to that entry; a null value
// removes the key instead of storing null. The policy tests pass the parsed endpoints on, together
// with script hashes or a build kind. Since the policy is compared as text, the order of
// directives and sources counts as part of the result.
nlohmann::json endpoints_with(const char* key, nlohmann::json value) {
    nlohmann::json document{{"liveGameHost", "play.example"},       {"developmentGameHost", "dev.example"},
                            {"downloadsHost", "downloads.example"}, {"mainWebSite", "example"},
                            {"localEngine", "127.0.0.1:4401"},      {"developmentServer", "localhost:5173"}};
    if (value.is_null())
        document.erase(key);
    else
        document[key] = std::move(value);
    return document;
}

TEST(ContentPolicy, RefusesEndpointsThatAreNotPlainHosts) {
    struct Case {
        const char* key;
        nlohmann::json value;
        std::string error;
    };
    // A space separates sources in a policy and a semicolon ends a directive, so either one inside
    // a host could add sources or directives of its own. The other cases cover a scheme in front
    // of the host, an empty, missing or non-text entry, and ports that are absent, not a number or
    // one above the highest, 65535.
    for (const Case& c : std::initializer_list<Case>{
             {"liveGameHost", "play.example; script-src *",
              "The endpoints entry \"liveGameHost\" is not a host name: \"play.example; script-src *\"."},
             {"developmentGameHost", "dev.example https://evil.example",
              "The endpoints entry \"developmentGameHost\" is not a host name: \"dev.example "
              "https://evil.example\"."},
             {"downloadsHost", "https://downloads.example",
              "The endpoints entry \"downloadsHost\" is not a host name: \"https://downloads.example\"."},
             {"mainWebSite", "", "The endpoints entry \"mainWebSite\" is not a host name: \"\"."},
             {"mainWebSite", nullptr, "The endpoints file has no text entry \"mainWebSite\"."},
             {"downloadsHost", 42, "The endpoints file has no text entry \"downloadsHost\"."},
             {"localEngine", "127.0.0.1",
              "The endpoints entry \"localEngine\" is not a host name with a port: \"127.0.0.1\"."},
             {"localEngine", "127.0.0.1:65536",
              "The endpoints entry \"localEngine\" is not a host name with a port: \"127.0.0.1:65536\"."},
             {"developmentServer", "localhost:51x3",
              "The endpoints entry \"developmentServer\" is not a host name with a port: "
              "\"localhost:51x3\"."},
         }) {
        const auto endpoints = parse_endpoints(endpoints_with(c.key, c.value));
        ASSERT_FALSE(endpoints.has_value()) << c.value;
        EXPECT_EQ(endpoints.error(), c.error);
    }
    // A document of the wrong shape gets its own message, rather than a complaint about the first
    // missing entry.
    EXPECT_EQ(parse_endpoints(nlohmann::json::array()).error(),
              "The endpoints file does not hold a JSON object.");
}

TEST(ContentPolicy, ListsDirectivesAndSourcesInTheirFixedOrder) {
    const auto endpoints = parse_endpoints(endpoints_with("liveGameHost", "play.example"));
    ASSERT_TRUE(endpoints.has_value()) << endpoints.error();
    const std::vector<std::string> hashes{"'sha256-AAAA'", "'sha256-BBBB'"};
    // Each game host appears under both wss and https, the downloads host under https only, and
    // the local engine under ws and, at the end of connect-src, http. The hashes follow the fixed
    // script sources in the order they were passed.
    EXPECT_EQ(
        content_security_policy(*endpoints, hashes),
        "default-src 'self'; "
        "script-src 'self' 'wasm-unsafe-eval' 'sha256-AAAA' 'sha256-BBBB'; "
        "style-src 'self' 'unsafe-inline'; "
        "img-src 'self' asset: http://asset.localhost data: blob:; "
        "font-src 'self' data:; "
        "connect-src wss://play.example https://play.example wss://dev.example https://dev.example "
        "https://downloads.example 'self' ipc: http://ipc.localhost ws://127.0.0.1:4401 ws://localhost:5173 "
        "http://127.0.0.1:4401; "
        "media-src 'self' https://example; "
        "worker-src 'self' blob:");
}

// The engine's http address is in connect-src for both builds but in media-src for the demo build
// only. Port 4501 differs from the helper's 4401, which shows that the address comes from the
// endpoints and is not fixed text.
TEST(ContentPolicy, LetsEveryBuildReadTheLocalEnginesServiceAndADemoBuildPlayItsAudio) {
    const auto endpoints = parse_endpoints(endpoints_with("localEngine", "127.0.0.1:4501"));
    ASSERT_TRUE(endpoints.has_value()) << endpoints.error();
    const std::string policy = content_security_policy(*endpoints, {}, PolicyBuild::demo);
    // The semicolons on both sides make this match the whole media-src directive, so no further
    // source can slip in unnoticed.
    EXPECT_NE(policy.find("; media-src 'self' https://example http://127.0.0.1:4501; "), std::string::npos)
        << policy;
    EXPECT_NE(policy.find(" ws://127.0.0.1:4501 ws://localhost:5173 http://127.0.0.1:4501; media-src"),
              std::string::npos)
        << policy;
    const std::string release = content_security_policy(*endpoints);
    EXPECT_NE(release.find(" ws://localhost:5173 http://127.0.0.1:4501; media-src 'self' https://example; "),
              std::string::npos)
        << release;
    // The search starts at media-src because the same address rightly stands earlier, in
    // connect-src. The check above has already shown that media-src is present, so a result of
    // npos means the address is absent.
    EXPECT_EQ(release.find("http://127.0.0.1:4501", release.find("media-src")), std::string::npos) << release;
}

} // namespace
} // namespace varnholt::context_generator
