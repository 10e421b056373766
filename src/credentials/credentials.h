#pragma once
// Characters' passwords, kept in the desktop's credential store, never in browser storage or the settings
// backup. One entry per character name and game target; names that differ only in letter case share it.
// Each call blocks the calling thread until the store answers (the desktop may ask the user to unlock it),
// and gives up after `store_answer_bound`.

#include "lib/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnholt {

/// The stored password, or nothing when none is stored.
Result<std::optional<std::string>> credential_get(std::string_view name, std::string_view target);

/// Stores `password`, replacing any earlier one of the same entry.
Result<void> credential_set(std::string_view name, std::string_view target, std::string_view password);

/// Removes the entry; removing an entry that does not exist succeeds.
Result<void> credential_delete(std::string_view name, std::string_view target);

} // namespace varnholt
