/*
 * Turns a character name and game target into the key of a password store entry, and checks
 * passwords before they are saved. Both checks report failure through Result with a sentence as
 * the error.
 */
#include "credentials/credential_entry.h"

#include "lib/ascii.h"

#include <algorithm>
#include <array>

namespace varnholt::credentials {
namespace {

constexpr std::string_view service_prefix = "com.varnholt.newclient.login.";
constexpr std::array<std::string_view, 3> targets = {"direct", "telnet", "development"};

} // namespace

Result<CredentialEntry> credential_entry(std::string_view name, std::string_view target) {
    if (name.size() < 2 || name.size() > 20 || !std::ranges::all_of(name, is_ascii_alpha)) {
        return fail("Invalid character name.");
    }
    if (std::ranges::find(targets, target) == targets.end()) {
        return fail("Invalid game target.");
    }
    CredentialEntry entry{std::string(service_prefix).append(target), std::string(name)};
    // Lowering follows the letters-only check, so ASCII rules suffice: "Mira" and "MIRA" both give
    // the account "mira".
    std::ranges::transform(entry.account, entry.account.begin(), ascii_lower);
    return entry;
}

Result<void> check_password(std::string_view password) {
    if (password.empty() || password.find_first_of("\r\n") != std::string_view::npos) {
        return fail("Enter a valid password.");
    }
    return {};
}

} // namespace varnholt::credentials
