#pragma once
// Where host events go: every window that listens for the event, in emission order.

#include "lib/page_json.h"
#include "lib/result.h"

#include <memory>
#include <string>
#include <string_view>

namespace varnholt {

/// Rides with an event until every window it went to has handled it, then is let go. An emitter that must
/// know when its events have reached the pages gives each one a token whose destruction tells it; a dropped
/// event (the runtime shutting down, no window listening) lets go of its token too.
using DeliveryToken = std::shared_ptr<const void>;

/// One event on its way to the windows: its name, its payload as JSON text and the token it carries.
struct HostEvent {
    std::string name;
    std::string payload_json;
    DeliveryToken token;
};

class EventSink {
  public:
    virtual ~EventSink() = default;

    /// Emits `event` with `payload_json` (one JSON value as text, valid UTF-8) to every window listening for
    /// it, holding `token` until they have handled it. Callable from any thread; events emitted from one
    /// thread reach each window in the order they were emitted. Fails only when the event cannot be queued
    /// (the runtime is shutting down), with a sentence saying so.
    virtual Result<void> emit_text(std::string_view event, std::string payload_json, DeliveryToken token) = 0;

    /// Emits `payload` as JSON text. Text that is not valid UTF-8 is replaced rather than failing the event.
    Result<void> emit(std::string_view event, const PageJson& payload) {
        return emit_text(event, payload.dump(-1, ' ', false, PageJson::error_handler_t::replace), {});
    }
};

} // namespace varnholt
