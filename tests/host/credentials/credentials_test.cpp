/*
 * Runs the credential commands against the Secret Service that the environment variable announces,
 * and skips the tests whose mode was not provided. With a keyring, the fixture first creates a
 * login collection; the tests then save, read and delete through the commands and look at the
 * stored items through the private_keyring helpers. Without a service or bus, each command must
 * report the store as unavailable. The last test puts a service on the bus that does not answer,
 * and expects the store functions to give up after their timeout.
 */
#include "credentials/credentials.h"
#include "credentials/secret_store.h"
#include "private_keyring.h"

#include <algorithm>
#include <cstdlib>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <memory>

namespace varnholt {
namespace {

using namespace std::chrono_literals;

// The script that starts these tests names the Secret Service it made for them. Run any other way, the
// tests stop rather than touch the desktop's own credential store.
bool provided(std::initializer_list<std::string_view> modes) {
    // An unset variable counts as no mode at all, so the tests that ask here are skipped in a
    // plain run.
    const char* given = std::getenv("VARNHOLT_SECRET_SERVICE_TEST");
    return given != nullptr && std::ranges::find(modes, std::string_view(given)) != modes.end();
}

constexpr const char* needs_script =
    "run through run_with_secret_service.sh, which provides a private Secret Service";

enum class Command { get, set, remove };

// One step of a scripted sequence: the command, its arguments and the result as text. Steps that
// take no password leave that field empty.
struct Call {
    Command command;
    std::string name;
    std::string target;
    std::string password; // for set
    std::string expected; // "null", "=<password>", "ok" or the rejection
};

// Flattens the three result types into one string that a table can hold. The "=" before a found
// password keeps it apart from the other outcomes: a stored password "null" would read "=null",
// while a missing entry reads "null".
std::string outcome(const Call& call) {
    switch (call.command) {
    case Command::get: {
        const auto got = credential_get(call.name, call.target);
        // Two layers are unwrapped here: !got is a failed command, an empty *got is an entry that
        // does not exist, and **got is the password itself.
        return !got ? got.error() : *got ? "=" + **got : "null";
    }
    case Command::set: {
        const auto set = credential_set(call.name, call.target, call.password);
        return set ? "ok" : set.error();
    }
    case Command::remove: {
        const auto removed = credential_delete(call.name, call.target);
        return removed ? "ok" : removed.error();
    }
    }
    // Reached only with a value outside the enumerators, since each case above returns.
    return "unknown command";
}

// Runs the steps in order against the same store, so a step may rely on what earlier ones saved or
// deleted.
void run_calls(std::initializer_list<Call> calls) {
    int step = 0;
    for (const auto& call : calls) {
        SCOPED_TRACE("step " + std::to_string(++step) + ": " + testing::PrintToString(call.name) + " " +
                     call.target);
        // A failed expectation does not stop the run. After one wrong step, look at the first
        // failure, as later ones may only follow from it.
        EXPECT_EQ(outcome(call), call.expected);
    }
}

class CredentialStore : public testing::Test {
  protected:
    // Runs once, before the first test of the suite and before SetUp can skip anything. It
    // therefore needs its own check of the mode, or a plain run would create a collection in the
    // user's own keyring.
    static void SetUpTestSuite() {
        if (provided({"keyring"})) {
            const auto failure = test::create_login_collection();
            ASSERT_EQ(failure, std::nullopt) << "the private keyring could not be prepared";
        }
    }
    void SetUp() override {
        if (!provided({"keyring"})) {
            // A skip in SetUp also keeps the test body from running, so the tests below need no
            // check of their own.
            GTEST_SKIP() << needs_script;
        }
    }
};

// One long sequence on purpose: the password "s3cret pass" saved for AdaLovelace is later replaced
// under another spelling, survives deletions of other names and of the telnet target, and is then
// deleted. Moving or removing a step can change what later steps expect.
TEST_F(CredentialStore, BehavesAsTheLoginScreensExpect) {
    // Twenty letters is the longest name accepted; the steps below add one more "z" to get a
    // refused one.
    const std::string twenty(20, 'z');
    // Blanks at both ends, a tab and multi-byte characters must come back unchanged. The literal
    // is split after \xB6 because the hex escape would otherwise take the following "de" as
    // further digits.
    const std::string unusual = "  blanks\tand \xC3\xBCnic\xC3\xB6"
                                "de \xE2\x9C\x93  ";
    run_calls({
        {Command::get, "Ada", "direct", "", "null"},
        {Command::set, "AdaLovelace", "direct", "s3cret pass", "ok"},
        {Command::get, "ADALOVELACE", "direct", "", "=s3cret pass"},
        {Command::get, "adalovelace", "telnet", "", "null"},
        {Command::get, "adalovelace", "development", "", "null"},
        // the password is checked before the name and the target
        {Command::set, "A", "direct", "", "Enter a valid password."},
        {Command::set, "Ada", "direct", "line\nbreak", "Enter a valid password."},
        {Command::set, "Ada", "direct", "carriage\rreturn", "Enter a valid password."},
        {Command::set, "1", "Direct", "\n", "Enter a valid password."},
        {Command::get, "A", "direct", "", "Invalid character name."},
        {Command::get, twenty + "z", "direct", "", "Invalid character name."},
        {Command::get, "Ada1", "direct", "", "Invalid character name."},
        {Command::get, "Ada Lovelace", "direct", "", "Invalid character name."},
        {Command::remove, "A", "direct", "", "Invalid character name."},
        {Command::get, "Ada", "Direct", "", "Invalid game target."},
        {Command::set, "Ada", "Direct", "pw", "Invalid game target."},
        {Command::remove, "Ada", "Direct", "", "Invalid game target."},
        {Command::get, "A", "Direct", "", "Invalid character name."},
        // the shortest and the longest names, and passwords kept exactly as given
        {Command::set, "Bo", "telnet", "b", "ok"},
        {Command::set, twenty, "telnet", unusual, "ok"},
        {Command::get, "BO", "telnet", "", "=b"},
        {Command::get, twenty, "telnet", "", "=" + unusual},
        {Command::set, "Nul", "development", std::string("before\0after", 12), "ok"},
        {Command::get, "nul", "development", "", "=" + std::string("before\0after", 12)},
        // replacing and deleting
        {Command::set, "adaLOVELACE", "direct", "replaced", "ok"},
        {Command::get, "AdaLovelace", "direct", "", "=replaced"},
        {Command::remove, "Nobody", "direct", "", "ok"},
        {Command::remove, "Nobody", "direct", "", "ok"},
        {Command::remove, "AdaLovelace", "telnet", "", "ok"},
        {Command::get, "AdaLovelace", "direct", "", "=replaced"},
        {Command::remove, "ADALOVELACE", "direct", "", "ok"},
        {Command::get, "AdaLovelace", "direct", "", "null"},
        {Command::remove, "AdaLovelace", "direct", "", "ok"},
        {Command::get, "Bo", "telnet", "", "=b"},
    });
}

TEST_F(CredentialStore, OneEntryPerServiceAndLowerCasedAccount) {
    ASSERT_TRUE(credential_set("MiXeD", "development", "first"));
    ASSERT_TRUE(credential_set("mixed", "development", "second"));
    // Read through the keyring itself, because credential_get could not show whether the first
    // spelling had left a second item behind.
    EXPECT_EQ(test::stored_secret("com.varnholt.newclient.login.development", "mixed"), "second");
    EXPECT_EQ(test::stored_item_count("com.varnholt.newclient.login.development", "mixed"), 1);
    // The search matches the account exactly, so zero here shows that the name was not stored as
    // typed.
    EXPECT_EQ(test::stored_item_count("com.varnholt.newclient.login.development", "MiXeD"), 0);

    ASSERT_TRUE(credential_delete("MIXED", "development"));
    EXPECT_EQ(test::stored_item_count("com.varnholt.newclient.login.development", "mixed"), 0);
}

TEST_F(CredentialStore, ASecretThatIsNotTextCannotBeRead) {
    ASSERT_TRUE(credential_set("Binary", "direct", "text for now"));
    // 0xFF cannot occur in UTF-8, so these bytes are no text. The account is given in lower case
    // because the helper searches for the stored attribute.
    ASSERT_TRUE(
        test::replace_secret_with_bytes("com.varnholt.newclient.login.direct", "binary", "\xFF\xFE\x80"));
    const auto got = credential_get("Binary", "direct");
    ASSERT_FALSE(got);
    // The entry exists but cannot be given out, so the answer must be an error and not the "null"
    // of a missing entry.
    EXPECT_EQ(got.error(), "Could not read the password from this computer's credential store.");
    // Saving anew repairs it.
    ASSERT_TRUE(credential_set("Binary", "direct", "text again"));
    const auto repaired = credential_get("binary", "direct");
    ASSERT_TRUE(repaired) << repaired.error();
    EXPECT_EQ(*repaired, std::optional<std::string>("text again"));
}

// Uses no fixture, since it needs the modes in which CredentialStore skips.
TEST(UnavailableStore, EveryCommandSaysTheStoreIsUnavailable) {
    if (!provided({"no-service", "no-bus"})) {
        GTEST_SKIP() << needs_script;
    }
    run_calls({
        {Command::get, "Ada", "direct", "", "The password store is unavailable."},
        {Command::set, "Ada", "telnet", "pw", "The password store is unavailable."},
        {Command::remove, "Ada", "development", "", "The password store is unavailable."},
        // bad arguments are reported before the store is asked
        {Command::get, "A", "direct", "", "Invalid character name."},
        {Command::set, "Ada", "direct", "", "Enter a valid password."},
        {Command::remove, "Ada", "Direct", "", "Invalid game target."},
    });
}

// Takes the release function as a template argument, so the deleter has no state and the pointer
// stays as small as a raw one.
template <auto free_function> struct Deleter {
    template <class T> void operator()(T* pointer) const { free_function(pointer); }
};
using ErrorPtr = std::unique_ptr<GError, Deleter<g_error_free>>;
using ConnectionPtr = std::unique_ptr<GDBusConnection, Deleter<g_object_unref>>;
using VariantPtr = std::unique_ptr<GVariant, Deleter<g_variant_unref>>;

// Owns the Secret Service's name and accepts every call on its objects without ever answering: its calls
// wait on the main context, which nothing runs while a credential command blocks.
class SilentSecretService {
  public:
    // Connects, registers the object tree and only then asks for the name, so calls sent to the
    // name find the tree in place. A constructor cannot return an error, so the first failing step
    // leaves its text in failure_, which the test must check before relying on the service.
    SilentSecretService() {
        GError* error = nullptr;
        // Opens a connection of its own instead of the shared one from g_bus_get_sync, so the
        // destructor can close it without cutting off other users of the bus.
        connection_.reset(g_dbus_connection_new_for_address_sync(
            std::getenv("DBUS_SESSION_BUS_ADDRESS"),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error));
        // Takes ownership at once. The message is copied into failure_ before this pointer frees
        // the error on return.
        ErrorPtr failed(error);
        if (!connection_) {
            failure_ = error->message;
            return;
        }
        // The first two callbacks return zero-filled arrays of one element, which are empty
        // null-terminated lists. No child nodes are listed, which is why the registration below
        // asks for dispatch to unenumerated nodes.
        static const GDBusSubtreeVTable never_answers = {
            [](GDBusConnection*, const gchar*, const gchar*, gpointer) { return g_new0(gchar*, 1); },
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, gpointer) {
                return g_new0(GDBusInterfaceInfo*, 1);
            },
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, gpointer*,
               gpointer) { return static_cast<const GDBusInterfaceVTable*>(nullptr); },
            {},
        };
        // Registration returns 0 on failure. The error variable can be used again because it is
        // still null after a successful connection.
        if (g_dbus_connection_register_subtree(connection_.get(), "/org/freedesktop/secrets", &never_answers,
                                               G_DBUS_SUBTREE_FLAGS_DISPATCH_TO_UNENUMERATED_NODES, nullptr,
                                               nullptr, &error) == 0) {
            failed.reset(error);
            failure_ = error->message;
            return;
        }
        const VariantPtr reply(g_dbus_connection_call_sync(
            connection_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.secrets", 4u /* do not queue */),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error));
        failed.reset(error);
        // Stays 0 when there is no reply, so a failed call ends in the same branch as a refused
        // name.
        guint32 answer = 0;
        if (reply) {
            g_variant_get(reply.get(), "(u)", &answer);
        }
        // With flag 4 the bus refuses a taken name at once instead of putting this connection in a
        // queue. Such an answer comes without a GError, hence the fallback text.
        if (answer != 1 /* primary owner */) {
            failure_ = error ? error->message : "the name is taken";
        }
    }
    SilentSecretService(const SilentSecretService&) = delete;
    SilentSecretService& operator=(const SilentSecretService&) = delete;
    ~SilentSecretService() {
        if (connection_) {
            // Closing the connection makes the bus release the name, so a later test in this
            // process does not meet the silent service. Dropping the reference alone would not
            // promise that.
            g_dbus_connection_close_sync(connection_.get(), nullptr, nullptr);
        }
    }
    const std::optional<std::string>& failure() const { return failure_; }

  private:
    ConnectionPtr connection_;
    std::optional<std::string> failure_;
};

TEST(HungStore, AStoreThatNeverAnswersIsGivenUpOn) {
    if (!provided({"no-service"})) {
        GTEST_SKIP() << needs_script;
    }
    // Must live until the end of the test: once it is destroyed, nobody owns the name and the
    // calls would fail for another reason than silence.
    const SilentSecretService silent;
    ASSERT_EQ(silent.failure(), std::nullopt);
    // Built by hand to call the store functions directly, as these take a timeout. With 300ms
    // each, the two calls give up quickly.
    const credentials::CredentialEntry entry{"com.varnholt.newclient.login.direct", "ada"};

    const auto looked_up = credentials::store_lookup(entry, 300ms);
    ASSERT_FALSE(looked_up);
    EXPECT_EQ(looked_up.error(), "The password store is unavailable.");
    const auto saved = credentials::store_save(entry, "pw", 300ms);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "The password store is unavailable.");
}

} // namespace
} // namespace varnholt
