#include "update/update_state.h"

#include <system_error>
#include <utility>

namespace varnholt {

namespace {

constexpr const char* unavailable = "the update state is unavailable";

/// Locks `mutex`. std::mutex::lock reports a broken lock by throwing; the commands turn that into their
/// sentence instead of letting it escape a pool thread.
Result<std::unique_lock<std::mutex>> lock(std::mutex& mutex) {
    try {
        return std::unique_lock(mutex);
    } catch (const std::system_error&) {
        return fail(unavailable);
    }
}

} // namespace

Result<void> UpdateState::remember(std::optional<UpdateRecord> record) {
    auto held = lock(mutex_);
    if (!held) {
        return fail(held.error());
    }
    found_ = std::move(record);
    return {};
}

Result<std::optional<UpdateRecord>> UpdateState::take() {
    auto held = lock(mutex_);
    if (!held) {
        return fail(held.error());
    }
    return std::exchange(found_, std::nullopt);
}

} // namespace varnholt
