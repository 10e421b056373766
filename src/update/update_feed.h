#pragma once
// The update feed: a JSON document naming the newest version and where its signed package is.

#include "lib/result.h"
#include "update/update_state.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace varnholt {

/// The key of this build in a feed's `platforms` object.
#if defined(__x86_64__)
inline constexpr std::string_view feed_platform = "linux-x86_64";
#elif defined(__aarch64__)
inline constexpr std::string_view feed_platform = "linux-aarch64";
#else
#error "no update feed platform key for this processor"
#endif

/// Reads a feed body: `version` (semantic), optional `notes` and `pub_date`, and either `url` and `signature`
/// or `platforms` with an entry {`url`, `signature`} under `feed_platform`. Gives nothing when the offered
/// version is not newer than `current_version` (the package is then not looked at), the update when it is,
/// and a sentence naming the fault when the feed is malformed.
Result<std::optional<UpdateRecord>> read_update_feed(std::span<const std::uint8_t> body,
                                                     std::string_view current_version);

} // namespace varnholt
