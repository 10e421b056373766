/*
 * Checks the rules that apply before a credential reaches a store. The first test turns a
 * character name and a game target into a service and account, or a rejection text. The second
 * runs check_password on accepted and refused passwords. Both are plain tables, and no credential
 * store is involved.
 */
#include "credentials/credential_entry.h"

#include <gtest/gtest.h>

namespace varnholt::credentials {
namespace {

struct EntryCase {
    // A std::string rather than a C string, so that the four-byte name with a NUL after "Ad"
    // arrives whole.
    std::string name;
    std::string target;
    std::string expected; // "service account", or the rejection
};

TEST(CredentialRules, EntriesAreTheServicePerTargetAndTheLowerCasedName) {
    // Names of 2 and 20 letters pass, those of 1 and 21 fail. The umlaut name is split into two
    // literals because a hex escape takes in all hex digits after it, and "da" would be read as
    // more of them.
    const EntryCase cases[] = {
        {"Ada", "direct", "com.varnholt.newclient.login.direct ada"},
        {"GRACE", "telnet", "com.varnholt.newclient.login.telnet grace"},
        {"bO", "development", "com.varnholt.newclient.login.development bo"},
        {"AbcdefghijKLMNOPQRST", "direct", "com.varnholt.newclient.login.direct abcdefghijklmnopqrst"},
        {"", "direct", "Invalid character name."},
        {"A", "direct", "Invalid character name."},
        {"AbcdefghijKLMNOPQRSTu", "direct", "Invalid character name."},
        {"Ada1", "direct", "Invalid character name."},
        {"Ada Lovelace", "direct", "Invalid character name."},
        {"\xC3\x84"
         "da",
         "direct", "Invalid character name."},
        {"Ada-", "direct", "Invalid character name."},
        {std::string("Ad\0a", 4), "direct", "Invalid character name."},
        {"Ada", "Direct", "Invalid game target."},
        {"Ada", "", "Invalid game target."},
        {"Ada", "telnet ", "Invalid game target."},
        {"Ada", "com.varnholt.newclient.login.direct", "Invalid game target."},
        {"A", "Direct", "Invalid character name."}, // the name is checked first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name) + " " + c.target);
        const auto entry = credential_entry(c.name, c.target);
        // Both outcomes become one string, so a wrong rejection shows its text and a wrong entry
        // shows both of its parts.
        EXPECT_EQ(entry ? entry->service + " " + entry->account : entry.error(), c.expected);
    }
}

TEST(CredentialRules, PasswordsNeedACharacterAndNoLineBreak) {
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"line\nbreak", false},
        {"carriage\rreturn", false},
        {"\n", false},
        {"x", true},
        {"  blanks, tabs\tand \xC3\xBCnicode  ", true},
        {std::string(10000, 'p'), true},
    };
    for (const auto& [password, accepted] : cases) {
        // Cut to 40 bytes to keep the trace of the 10000-character case short. PrintToString makes
        // the line breaks visible.
        SCOPED_TRACE(testing::PrintToString(password.substr(0, 40)));
        const auto checked = check_password(password);
        EXPECT_EQ(checked.has_value(), accepted);
        if (!checked) {
            EXPECT_EQ(checked.error(), "Enter a valid password.");
        }
    }
}

} // namespace
} // namespace varnholt::credentials
