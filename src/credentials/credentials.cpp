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
    return credentials::store_save(*entry, password);
}

Result<void> credential_delete(std::string_view name, std::string_view target) {
    const auto entry = credentials::credential_entry(name, target);
    if (!entry) {
        return fail(entry.error());
    }
    return credentials::store_remove(*entry);
}

} // namespace varnholt
