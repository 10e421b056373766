#pragma once
// Where host events go: every window that listens for the event, in emission order.

#include "lib/result.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace varnholt {

class EventSink {
  public:
    virtual ~EventSink() = default;
    /// Emits `event` with `payload` to every window listening for it. Callable from any thread; events
    /// emitted from one thread reach each window in the order they were emitted. Fails only when the event
    /// cannot be queued (the runtime is shutting down), with a sentence saying so.
    virtual Result<void> emit(std::string_view event, nlohmann::json payload) = 0;
};

} // namespace varnholt
