#pragma once
// Which store entry a character's password lives in.

#include "lib/result.h"

#include <string>
#include <string_view>

namespace varnholt::credentials {

/// A store entry: one of the three services "com.varnholt.newclient.login.<target>" and the account.
struct CredentialEntry {
    std::string service;
    std::string account; // the character name in lower case
};

/// Checks the name (2 to 20 ASCII letters), then the target ("direct", "telnet" or "development"), so a call
/// with both wrong reports the name.
Result<CredentialEntry> credential_entry(std::string_view name, std::string_view target);

/// A password the store accepts: at least one character, and no carriage return or line feed.
Result<void> check_password(std::string_view password);

} // namespace varnholt::credentials
