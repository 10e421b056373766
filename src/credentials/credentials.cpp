#include "credentials/credentials.h"

#include "credentials/credential_entry.h"
#include "credentials/secret_store.h"

namespace varnholt {

Result<std::optional<std::string>> credential_get(std::string_view name, std::string_view target) {
    const auto entry = credentials::credential_entry(name, target);
    if (!entry) {
        return fail(entry.error());
    }
    return credentials::store_lookup(*entry);
}

Result<void> credential_set(std::string_view name, std::string_view target, std::string_view password) {
    // The password is checked before the name and the target.
    if (auto checked = credentials::check_password(password); !checked) {
        return checked;
    }
    const auto entry = credentials::credential_entry(name, target);
    if (!entry) {
        return fail(entry.error());
    }
    // gnome-keyring has been seen to store a secret without its leading blanks, about once in sixty saves,
    // and to report the save as done. A password stored wrong would later go to the game as if it were the
    // player's own, so every save is read back, made again when it differs, and taken out with the save's
    // failure when the store never gives it back as it was given.
    constexpr int attempts = 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (auto saved = credentials::store_save(*entry, password); !saved) {
            return saved;
        }
        const auto stored = credentials::store_lookup(*entry);
        if (!stored) {
            return fail(std::string(credentials::save_failed));
        }
        if (*stored == password) {
            return {};
        }
    }
    // The entry holds a password the player never gave: take it out. The save's failure is what the player
    // needs to know, whatever the removal says.
    (void)credentials::store_remove(*entry);
    return fail(std::string(credentials::save_failed));
}

Result<void> credential_delete(std::string_view name, std::string_view target) {
    const auto entry = credentials::credential_entry(name, target);
    if (!entry) {
        return fail(entry.error());
    }
    return credentials::store_remove(*entry);
}

} // namespace varnholt
