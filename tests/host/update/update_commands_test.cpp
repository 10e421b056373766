/*
 * Runs the update check and install commands against a real local HTTPS feed server and checks
 * what they return and what they leave on disk. A test puts a feed and perhaps a package in the
 * server's folder, publishes routes for them, calls update_check and then update_install with the
 * same UpdateState, and compares the result or the exact error text. The state carries the finding
 * from the check to the install, so the order of the two calls matters. Keys and server are shared
 * by the whole suite, while the folder with the installed executable is new for each test.
 */
#include "update/update.h"
#include "update_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace varnholt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Its text differs from the new script's, so reading the executable back tells whether it was
// replaced.
constexpr const char* old_executable = "#!/bin/sh\necho the old client\n";
// The new "client": proves that it was started, from where and with which arguments.
constexpr const char* new_executable =
    "#!/bin/sh\nprintf 'restarted %s with %s arguments\\n' \"$0\" \"$#\" > \"$(dirname \"$0\")/restarted\"\n";

// Lists one level only, without descending into subfolders. Comparing the whole set also exposes
// leftovers that a test would not think to look for by name.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The static members live as long as the suite because generating keys and certificates and
// starting the server means running external programs. app_ is an ordinary member, so each test
// gets its own installation to overwrite.
class UpdateCommands : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        keys_ = std::make_unique<test::TempDir>();
        // Each signer writes its key pair under the same fixed file names, so two signers in one
        // folder would overwrite each other's keys.
        fs::create_directory(keys_->path() / "ours");
        fs::create_directory(keys_->path() / "theirs");
        signer_ = std::make_unique<test::MinisignSigner>(keys_->path() / "ours");
        other_signer_ = std::make_unique<test::MinisignSigner>(keys_->path() / "theirs");
        server_ = std::make_unique<test::FeedServer>();
    }
    // Resetting the server here ends its process before the suite is over. The signers go before
    // keys_, because that folder holds the key files they read whenever they are asked for a key
    // or a signature.
    static void TearDownTestSuite() {
        server_.reset();
        other_signer_.reset();
        signer_.reset();
        keys_.reset();
    }

    void SetUp() override {
        fs::create_directory(app_folder());
        test::write_text(executable(), old_executable);
        fs::permissions(executable(), fs::perms::owner_all);
        // The server outlives the single test, so routes from the previous one would still answer.
        // With an empty table every address fails until the test publishes something.
        server_->set_routes("{}");
    }

    fs::path app_folder() const { return app_.path() / "app"; }
    fs::path executable() const { return app_folder() / "varnholt-new-client"; }

    // Built anew on each call, so a test can change one field of its copy without touching the
    // others. ca_file points at the server's own test authority; without it the TLS connection is
    // refused, as UntrustedServerIsRefused shows.
    UpdateSettings settings() const {
        return {.endpoint = server_->url("/client-updates/update.json"),
                .pubkey_base64 = signer_->public_key_base64(),
                .current_version = "0.2.62",
                .executable_path = executable().string(),
                .ca_file = server_->ca_file().string()};
    }

    /// Packs `members` of `files` (name to contents) into `name` in the server's folder.
    static fs::path make_package(const std::string& name,
                                 const std::vector<std::pair<std::string, std::string>>& files) {
        // Lives only for this call: tar has finished by the time run_ok returns, and the archive
        // itself is written to the server's folder, so removing the staging folder loses nothing.
        test::TempDir staging;
        std::vector<std::string> argv = {"tar", "-czf", (server_->root() / name).string(), "-C",
                                         staging.path().string()};
        for (const auto& [file, contents] : files) {
            test::write_text(staging.path() / file, contents);
            fs::permissions(staging.path() / file, fs::perms::owner_all);
            // Members are named relative to the folder given with -C, so the archive holds the
            // bare file name and not the path of the temporary folder.
            argv.push_back(file);
        }
        test::run_ok(argv);
        return server_->root() / name;
    }

    /// Serves `feed` at the feed address and `package` (a file in the server's folder) at /packages/<name>.
    static void serve(const json& feed, const std::string& package = "") {
        // The feed is always routed, the package only when a name is given. Leaving the name out
        // while the feed still points to a package is how the 404 download case is made.
        json routes = {{"/client-updates/update.json", {{"status", 200}, {"file", "update.json"}}}};
        if (!package.empty()) {
            routes["/packages/" + package] = {{"status", 200}, {"file", package}};
        }
        // The feed file is written before the routes that point to it, so the address does not
        // lead to a missing or outdated file.
        test::write_text(server_->root() / "update.json", feed.dump());
        server_->set_routes(routes.dump());
    }

    // Only builds the feed and needs no such package to exist. Tests that stop after the check
    // rely on this and name packages that were not made.
    static json feed_for(const std::string& package, const std::string& signature,
                         const char* version = "0.3.0") {
        return {
            {"version", version}, {"url", server_->url("/packages/" + package)}, {"signature", signature}};
    }

    test::TempDir app_;
    static inline std::unique_ptr<test::TempDir> keys_;
    static inline std::unique_ptr<test::MinisignSigner> signer_;
    static inline std::unique_ptr<test::MinisignSigner> other_signer_;
    static inline std::unique_ptr<test::FeedServer> server_;
};

TEST_F(UpdateCommands, NothingOfferedGivesNullAndNothingToInstall) {
    // Versions have to be compared by number and not as text: 0.2.9 is older than 0.2.62 because 9
    // < 62, although as text it would sort after it. Build metadata does not count, and a
    // pre-release ranks below its release. Several entries carry no package, which must not turn
    // them into errors.
    const std::pair<const char*, json> cases[] = {
        {"204", nullptr},
        {"same version", {{"version", "0.2.62"}, {"url", "https://127.0.0.1:1/x"}, {"signature", "eA=="}}},
        {"same version with build metadata", {{"version", "0.2.62+9"}}},
        {"older version", {{"version", "0.2.9"}, {"notes", "old"}}},
        {"pre-release of the running version", {{"version", "0.2.62-rc.1"}}},
    };
    for (const auto& [name, feed] : cases) {
        // A null feed stands for a 204 answer, which has no body to serve.
        if (feed.is_null()) {
            server_->set_routes(R"({"/client-updates/update.json": {"status": 204}})");
        } else {
            serve(feed);
        }
        UpdateState state;
        const auto found = update_check(state, settings());
        // Two levels are checked: the outer result says that the check itself worked, the inner
        // optional says whether it found something. Having no update is a success with an empty
        // optional, not an error.
        ASSERT_TRUE(found) << name << ": " << found.error();
        EXPECT_FALSE(*found) << name;
        const auto installed = update_install(state, settings());
        ASSERT_FALSE(installed) << name;
        EXPECT_EQ(installed.error(), "no update is waiting") << name;
    }
}

TEST_F(UpdateCommands, NewerVersionIsOffered) {
    UpdateState state;
    serve({{"version", "0.3.0"},
           {"notes", "Faster maps."},
           {"pub_date", "2025-06-01T12:00:00Z"},
           {"url", server_->url("/packages/a.tar.gz")},
           {"signature", "eA=="}});
    auto found = update_check(state, settings());
    ASSERT_TRUE(found) << found.error();
    ASSERT_TRUE(*found);
    // The page reads the fields in this order: the offered version, the running one, the notes.
    EXPECT_EQ(PageJson(**found).dump(), R"({"version":"0.3.0","current":"0.2.62","notes":"Faster maps."})");

    // The same state is used again, so the second check must replace the first finding.
    // 0.2.63-beta.1 is still newer than 0.2.62, since 63 > 62 decides before the pre-release part
    // is looked at. This feed has no notes, which the page gets as null and not as a missing
    // field.
    serve({{"version", "0.2.63-beta.1"},
           {"platforms",
            {{"linux-x86_64", {{"url", server_->url("/packages/b.tar.gz")}, {"signature", "eA=="}}}}}});
    found = update_check(state, settings());
    ASSERT_TRUE(found) << found.error();
    ASSERT_TRUE(*found);
    EXPECT_EQ(PageJson(**found).dump(), R"({"version":"0.2.63-beta.1","current":"0.2.62","notes":null})");
}

TEST_F(UpdateCommands, FailedCheckForgetsTheEarlierFinding) {
    // 2 << 20 is 2097152 spaces, twice the 1048576 bytes allowed. Leading spaces are legal in JSON
    // and the object after them is valid, so only the size limit can make this feed fail.
    const std::string huge(2 << 20, ' ');
    test::write_text(server_->root() / "huge.json", huge + R"({"version":"0.3.0"})");
    test::write_text(server_->root() / "broken.json", R"({"version":)");
    const std::pair<const char*, std::string> cases[] = {
        {R"({"/client-updates/update.json": {"status": 500}})",
         "could not check for updates (update endpoint did not respond with a successful status code)"},
        {"{}", "could not check for updates (update endpoint did not respond with a successful status code)"},
        {R"({"/client-updates/update.json": {"status": 200, "file": "broken.json"}})",
         "could not check for updates (the update feed is not valid JSON)"},
        {R"({"/client-updates/update.json": {"status": 200, "file": "huge.json"}})",
         "could not check for updates (the answer from " + server_->url("/client-updates/update.json") +
             " is larger than 1048576 bytes)"},
    };
    for (const auto& [routes, error] : cases) {
        UpdateState state;
        serve(feed_for("a.tar.gz", "eA=="));
        // First puts a finding into the state; without it the later "no update is waiting" would
        // prove nothing. value_or turns a failed check into an empty optional, so one assertion
        // covers both a failure and an empty result.
        ASSERT_TRUE(update_check(state, settings()).value_or(std::nullopt)) << routes;

        server_->set_routes(routes);
        const auto found = update_check(state, settings());
        ASSERT_FALSE(found) << routes;
        EXPECT_EQ(found.error(), error);
        const auto installed = update_install(state, settings());
        ASSERT_FALSE(installed) << routes;
        EXPECT_EQ(installed.error(), "no update is waiting") << routes;
    }
}

TEST_F(UpdateCommands, UntrustedServerIsRefused) {
    serve(feed_for("a.tar.gz", "eA=="));
    UpdateSettings system_roots = settings();
    system_roots.ca_file.clear(); // the test authority is not among the system's roots
    UpdateState state;
    const auto found = update_check(state, system_roots);
    ASSERT_FALSE(found);
    EXPECT_THAT(found.error(), ::testing::StartsWith("could not check for updates (SSL certificate problem"));
}

TEST_F(UpdateCommands, BadPackagesLeaveTheExecutableAlone) {
    const auto good = make_package("good.tar.gz", {{"varnholt-new-client", new_executable}});
    const auto good_signature = signer_->sign(good);
    // Signed while intact and then changed by one bit in the middle, so the signature is genuine
    // but belongs to other bytes.
    const auto tampered = make_package("tampered.tar.gz", {{"varnholt-new-client", new_executable}});
    const auto tampered_signature = signer_->sign(tampered);
    auto bytes = test::read_bytes(tampered);
    bytes[bytes.size() / 2] ^= 1;
    test::write_bytes(tampered, bytes);
    const auto foreign = make_package("foreign.tar.gz", {{"varnholt-new-client", new_executable}});
    // This package gets a valid signature, so the install passes the signature test and fails only
    // when it looks for the executable.
    const auto empty = make_package("empty.tar.gz", {{"README", "no client here\n"}});

    struct Case {
        const char* name;
        json feed;
        std::string package;
        UpdateSettings settings;
        std::string error;
    };
    // The check still succeeds with either of these altered settings, because the key and the
    // executable path come into play only at install time.
    UpdateSettings bad_key = settings();
    bad_key.pubkey_base64 = "bm90IGEga2V5";
    UpdateSettings missing_executable = settings();
    missing_executable.executable_path = (app_folder() / "gone").string();
    const Case cases[] = {
        {"tampered", feed_for("tampered.tar.gz", tampered_signature), "tampered.tar.gz", settings(),
         "the package signature does not match the package"},
        {"other key", feed_for("foreign.tar.gz", other_signer_->sign(foreign)), "foreign.tar.gz", settings(),
         "the package was signed with another key than the update key"},
        {"not signed", feed_for("good.tar.gz", "eA=="), "good.tar.gz", settings(),
         "the package signature is not a minisign signature"},
        {"download fails", feed_for("good.tar.gz", good_signature), "", settings(),
         "Download request failed with status: 404"},
        {"no executable", feed_for("empty.tar.gz", signer_->sign(empty)), "empty.tar.gz", settings(),
         "the update package holds no varnholt-new-client"},
        {"bad configured key", feed_for("good.tar.gz", good_signature), "good.tar.gz", bad_key,
         "the update key is not a minisign public key"},
        {"executable missing", feed_for("good.tar.gz", good_signature), "good.tar.gz", missing_executable,
         "No such file or directory (os error 2)"},
    };
    for (const Case& c : cases) {
        serve(c.feed, c.package);
        UpdateState state;
        ASSERT_TRUE(update_check(state, c.settings).value_or(std::nullopt)) << c.name;
        const auto installed = update_install(state, c.settings);
        ASSERT_FALSE(installed) << c.name;
        EXPECT_EQ(installed.error(), "the update could not be installed (" + c.error + ")") << c.name;
        EXPECT_EQ(test::read_text(executable()), old_executable) << c.name;
        // The folder must hold nothing but the old executable, so a failed install may not leave a
        // partial or temporary file beside it.
        EXPECT_EQ(names_in(app_folder()), std::set<std::string>{"varnholt-new-client"}) << c.name;

        // A failed install also uses up the finding. Trying again needs a new check, even when the
        // cause was only a failed download.
        const auto again = update_install(state, c.settings);
        ASSERT_FALSE(again) << c.name;
        EXPECT_EQ(again.error(), "no update is waiting") << c.name;
    }
}

TEST_F(UpdateCommands, InstallReplacesTheExecutableAndRestartsIt) {
    const auto package = make_package("release.tar.gz", {{"varnholt-new-client", new_executable}});
    // Both minisign signature forms must be accepted, so the same package is signed once in each.
    for (bool legacy : {false, true}) {
        SCOPED_TRACE(legacy ? "plain signature" : "pre-hashed signature");
        // Clears the script and the "restarted" file left by the first round; otherwise the second
        // round could pass on old results.
        fs::remove_all(app_folder());
        fs::create_directory(app_folder());
        // The running client is the probe, which checks and installs over itself.
        fs::copy_file(VARNHOLT_INSTALL_PROBE, executable());
        serve(feed_for("release.tar.gz", signer_->sign(package, legacy)), "release.tar.gz");

        // Returns when the started process has ended, and the file is read right after that. The
        // new script must therefore have finished by then. The zero arguments it reports show that
        // the probe's own four are not handed on.
        const int status =
            test::run_program({executable().string(), settings().endpoint, signer_->public_key_base64(),
                               server_->ca_file().string(), "0.2.62"});
        ASSERT_EQ(status, 0) << "the probe failed (1 install, 2 check, 3 nothing offered)";
        EXPECT_EQ(test::read_text(app_folder() / "restarted"),
                  "restarted " + executable().string() + " with 0 arguments\n");
        EXPECT_EQ(test::read_text(executable()), new_executable);
        EXPECT_EQ(names_in(app_folder()), (std::set<std::string>{"restarted", "varnholt-new-client"}));
    }
}

} // namespace
} // namespace varnholt
