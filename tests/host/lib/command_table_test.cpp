// The host commands as a page meets them: called by name through the command table, answered with the exact
// text the page parses.

#include "lib/command_table.h"
#include "runtime/page_call.h"
#include "update_test_support.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <gtest/gtest.h>

namespace varnholt {
namespace {

namespace fs = std::filesystem;

// An event sink for commands that should answer without sending events. Any event fails the
// running test, but the sink still reports success, so the command carries on to its answer.
class NoEvents : public EventSink {
  public:
    Result<void> emit_text(std::string_view event, std::string, DeliveryToken) override {
        ADD_FAILURE() << "unexpected event " << event;
        return {};
    }
};

// The feed server and home folder are shared by the suite, while each test gets its own state and
// pool. Files written by one call are therefore still there for the next.
class CommandReplies : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server_ = std::make_unique<test::FeedServer>();
        home_ = std::make_unique<test::TempDir>();
        // This test program's own home, whose Documents folder holds the backup.
        ::setenv("HOME", home_->path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home_->path() / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home_->path() / "data").c_str(), 1);
        // The configuration folder must exist before the file is written into it. Its entry sends
        // the documents folder to Documents in the temporary home, the place backup_path expects.
        fs::create_directories(home_->path() / "config");
        test::write_text(home_->path() / "config" / "user-dirs.dirs",
                         "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    }
    static void TearDownTestSuite() {
        // Resets the statics here so that the folder and server go at the end of the suite and not
        // at program exit. HOME still names the old folder afterwards.
        home_.reset();
        server_.reset();
    }

    CommandReplies() {
        // No install is asked for, so no key or executable is needed.
        state_.update_settings = {.endpoint = server_->url("/client-updates/update.json"),
                                  .pubkey_base64 = "",
                                  .current_version = "0.2.62",
                                  .executable_path = "",
                                  .ca_file = server_->ca_file().string()};
    }

    /// Serves `feed` (JSON text) as the update feed.
    static void serve_feed(const std::string& feed) {
        // The file is put in place before the route that names it.
        test::write_text(server_->root() / "update.json", feed);
        server_->set_routes(R"({"/client-updates/update.json": {"status": 200, "file": "update.json"}})");
    }

    /// Calls `command` as a page does and gives the text of its answer.
    std::string call(std::string_view command, const PageJson& args) {
        // Shared with the reply callback, which may still run after this function has given up
        // waiting. A promise on the stack would be gone by then.
        auto answered = std::make_shared<std::promise<std::string>>();
        auto text = answered->get_future();
        Reply reply([answered](Result<PageJson> result) { answered->set_value(reply_envelope(result)); });
        EXPECT_TRUE(handle_invoke(state_, command, args, reply)) << command;
        // The limit turns a lost answer into a test failure; get() alone would wait forever.
        if (text.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << command << " did not answer";
            return "(no answer)";
        }
        return text.get();
    }

    static std::string backup_path() {
        return (home_->path() / "Documents" / "Varnholt New Client" / "settings-backup.json").string();
    }

    static inline std::unique_ptr<test::FeedServer> server_;
    static inline std::unique_ptr<test::TempDir> home_;
    NoEvents events_;
    // Members are built in the order they are declared, so pool_ is not yet constructed when it is
    // passed here. HostState's constructor may keep a reference to it but must not use it.
    HostState state_{{}, {}, events_, pool_};
    TaskPool pool_{1}; // declared last: its threads are joined before the state they use goes
};

// Answers are compared as text because comparing parsed objects could hide a changed field order.
// The first feed lists notes first and version last, yet the answer must read version, current,
// notes. The cases run in sequence: the read at the end returns what backup_write stored just
// before, with "b" still ahead of "a".
TEST_F(CommandReplies, ObjectsKeepTheFieldOrderThePagesRead) {
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::string command;
        PageJson args;
        std::string answer;
    } cases[] = {
        {"an update with notes",
         [] {
             serve_feed(
                 R"({"notes":"Faster maps.","url":"https://127.0.0.1:1/p","signature":"eA==","version":"0.3.0"})");
         },
         "update_check", PageJson::object(),
         R"({"ok":{"version":"0.3.0","current":"0.2.62","notes":"Faster maps."}})"},
        {"an update without notes",
         [] { serve_feed(R"({"url":"https://127.0.0.1:1/p","signature":"eA==","version":"0.2.63"})"); },
         "update_check", PageJson::object(),
         R"({"ok":{"version":"0.2.63","current":"0.2.62","notes":null}})"},
        {"no update offered",
         [] { server_->set_routes(R"({"/client-updates/update.json": {"status": 204}})"); }, "update_check",
         PageJson::object(), R"({"ok":null})"},
        {"a backup written",
         [] {},
         "backup_write",
         {{"text", R"({"b":1,"a":2})"}},
         R"({"ok":")" + backup_path() + R"("})"},
        {"the backup read back", [] {}, "backup_read", PageJson::object(),
         R"({"ok":{"path":")" + backup_path() + R"(","text":"{\"b\":1,\"a\":2}"}})"},
    };
    for (const auto& c : cases) {
        // Sets the feed for this case just before the call. The backup cases arrange nothing, as
        // they do not use the feed.
        c.arrange();
        EXPECT_EQ(call(c.command, c.args), c.answer) << c.what;
    }
}

} // namespace
} // namespace varnholt
