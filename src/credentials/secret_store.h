#pragma once
// The credential store: the Secret Service on the session bus (gnome-keyring, KWallet, KeePassXC...).

#include "credentials/credential_entry.h"
#include "lib/result.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace varnholt::credentials {

/// A save that failed, whatever the reason the store gives.
inline constexpr std::string_view save_failed =
    "Could not save the password in this computer's credential store.";

/// How long one command waits for the store at most, a prompt to unlock it included. A store that hangs
/// would otherwise freeze the client, since the commands run on the event-loop thread.
inline constexpr std::chrono::milliseconds store_answer_bound = std::chrono::seconds(60);

// Each call reaches the store afresh and gives up once `bound` has passed. A store that cannot be reached,
// or cannot open a session, fails with "The password store is unavailable."; every other failure with the
// operation's own sentence. The store's own description of a failure is logged, never returned.

/// The entry's secret, or nothing when there is no entry. A secret that is not UTF-8 text is a failure.
Result<std::optional<std::string>> store_lookup(const CredentialEntry& entry,
                                                std::chrono::milliseconds bound = store_answer_bound);

/// Creates the entry in the default collection or replaces its secret.
Result<void> store_save(const CredentialEntry& entry, std::string_view secret,
                        std::chrono::milliseconds bound = store_answer_bound);

/// Deletes the entry; no entry is no failure.
Result<void> store_remove(const CredentialEntry& entry, std::chrono::milliseconds bound = store_answer_bound);

} // namespace varnholt::credentials
