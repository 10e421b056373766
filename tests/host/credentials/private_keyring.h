#pragma once
// The test's own view of the private keyring, through libsecret and D-Bus directly rather than through the
// code under test.

#include <optional>
#include <string>
#include <string_view>

namespace varnholt::test {

/// Creates the unlocked "login" collection with an empty password and makes it the default one. The
/// daemon's internal interface does this without a prompt, which could not be answered here. Returns an
/// error text, or nothing on success.
std::optional<std::string> create_login_collection();

/// The secret of the items with exactly these attributes, found without the client's schema.
std::optional<std::string> stored_secret(std::string_view service, std::string_view account);

/// How many items carry these attributes.
int stored_item_count(std::string_view service, std::string_view account);

/// Replaces the secret of the items with these attributes by `bytes` of no text type, as another program
/// could. Returns whether one was replaced.
bool replace_secret_with_bytes(std::string_view service, std::string_view account, std::string_view bytes);

} // namespace varnholt::test
