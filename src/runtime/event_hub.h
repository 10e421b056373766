#pragma once
// Everything the host sends to the pages, in one queue in emission order, drained on the event-loop thread.

#include "runtime/event_sink.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>

// GLib's main context, declared as GLib does, so users of the hub need no GLib headers.
typedef struct _GMainContext GMainContext;

namespace varnholt {

/// The runtime's EventSink, and the road every answer from another thread takes to the pages. Any thread may
/// emit an event or post a task; both join one queue in the order they came and the event-loop thread
/// handles them in that order: events go to the delivery function (which hands each to every web view
/// listening for it), tasks run. So an event a command emits on a pool thread reaches the page before that
/// command's answer, posted after it. On the event-loop thread itself, an event or task is handled at once,
/// after everything queued before it.
///
/// The events queued one after another, up to a task or the end of a turn's batch, go to the delivery
/// function together, so that a window takes them in one call rather than one call each: in a flood, one
/// message to the page per loop turn instead of one per read.
///
/// The queue is drained in bounded batches, one batch per loop turn, so that a flood (a fast game sending
/// 16 KiB reads back to back) never keeps the loop from redrawing windows or answering calls.
class EventHub final : public EventSink {
  public:
    /// Receives a run of events in emission order, never empty. Runs on the event-loop thread. A window that
    /// handles an event later keeps a copy of its token until it has.
    using Delivery = std::function<void(std::span<const HostEvent> events)>;
    using Task = std::move_only_function<void()>;

    /// Events are delivered on the thread that owns `context` (the global default context when null).
    explicit EventHub(GMainContext* context = nullptr);
    /// Shuts down: later emits fail and queued events are dropped, letting go of their tokens.
    ~EventHub() override;
    EventHub(const EventHub&) = delete;
    EventHub& operator=(const EventHub&) = delete;

    void set_delivery(Delivery delivery);
    Result<void> emit_text(std::string_view event, std::string payload_json, DeliveryToken token) override;
    /// Runs `task` on the event-loop thread in queue order. Fails (dropping the task) once shut down.
    Result<void> post(Task task);
    /// Whether the calling thread is the event-loop thread.
    bool on_loop_thread() const;
    /// Emits and posts after this fail with a sentence saying the client is shutting down.
    void shut_down();

  private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
};

} // namespace varnholt
