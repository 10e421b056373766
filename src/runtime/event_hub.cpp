#include "runtime/event_hub.h"

#include "runtime/glib_ptr.h"

#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace varnholt {

namespace {

// Items handled per loop turn before the other sources get their turn.
constexpr std::size_t batch_size = 256;

// Payload text handed to the pages in one delivery at most: each delivery is one task of the page, which
// reads all of it before the page can paint again, so a flood's reads go in a few per call, not all at once.
constexpr std::size_t delivery_bytes = 256 * 1024;

/// An event or, when `task` is set, a task.
struct QueuedItem {
    HostEvent event;
    EventHub::Task task;
};

} // namespace

struct EventHub::Queue {
    explicit Queue(GMainContext* loop_context)
        : context(g_main_context_ref(loop_context ? loop_context : g_main_context_default())) {}
    ~Queue() { g_main_context_unref(context); }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    GMainContext* const context;
    std::mutex mutex;
    std::deque<QueuedItem> pending; // guarded by mutex
    bool open = true;               // guarded by mutex
    bool drain_scheduled = false;   // guarded by mutex
    Delivery delivery;              // event-loop thread only

    /// Hands `events` to the delivery function, if any, and empties it.
    void deliver(std::vector<HostEvent>& events) {
        if (!events.empty() && delivery) {
            delivery(events);
        }
        events.clear();
    }

    /// Handles up to `limit` queued items in order; returns whether more remain. Events gather until a task,
    /// the end or `delivery_bytes` of payload, so a task still runs after the events queued before it have
    /// gone out and before those queued after it. Items are taken one at a time: a task on this thread may
    /// emit, which handles the queue's rest at once, and nothing taken out may be left behind it.
    bool handle_pending(std::size_t limit) {
        std::vector<HostEvent> events;
        std::size_t gathered_bytes = 0;
        for (std::size_t handled = 0; handled < limit; ++handled) {
            QueuedItem next;
            {
                std::lock_guard lock(mutex);
                if (pending.empty()) {
                    break;
                }
                next = std::move(pending.front());
                pending.pop_front();
            }
            if (next.task) {
                deliver(events);
                next.task();
            } else {
                gathered_bytes += next.event.payload_json.size();
                events.push_back(std::move(next.event));
                if (gathered_bytes >= delivery_bytes) {
                    deliver(events);
                    gathered_bytes = 0;
                }
            }
        }
        deliver(events);
        std::lock_guard lock(mutex);
        return !pending.empty();
    }

    static Result<void> enqueue(const std::shared_ptr<Queue>& shared, QueuedItem item,
                                std::string closed_text) {
        Queue& queue = *shared;
        const bool now = g_main_context_is_owner(queue.context);
        bool schedule = false;
        {
            std::lock_guard lock(queue.mutex);
            if (!queue.open) {
                return fail(std::move(closed_text));
            }
            queue.pending.push_back(std::move(item));
            if (!now && !queue.drain_scheduled) {
                queue.drain_scheduled = schedule = true;
            }
        }
        if (now) {
            // Everything queued before this item goes first, then the item itself.
            while (queue.handle_pending(batch_size)) {
            }
        } else if (schedule) {
            // Always a queued source, never g_main_context_invoke's shortcut: before the loop runs, that
            // would run the drain on the emitting thread. The source owns a share of the queue (released by
            // its destroy notify even if it never runs), so a hub that is gone leaves nothing dangling.
            post_to_loop(queue.context, &drain, box_for_glib(shared), &release_boxed<std::shared_ptr<Queue>>);
        }
        return {};
    }

    static gboolean drain(gpointer data) {
        Queue& self = *unbox<std::shared_ptr<Queue>>(data);
        const bool more = self.handle_pending(batch_size);
        std::lock_guard lock(self.mutex);
        if (more && self.open) {
            return G_SOURCE_CONTINUE;
        }
        self.drain_scheduled = false;
        return G_SOURCE_REMOVE;
    }
};

EventHub::EventHub(GMainContext* context) : queue_(std::make_shared<Queue>(context)) {}

EventHub::~EventHub() {
    shut_down();
}

void EventHub::set_delivery(Delivery delivery) {
    queue_->delivery = std::move(delivery);
}

bool EventHub::on_loop_thread() const {
    return g_main_context_is_owner(queue_->context);
}

void EventHub::shut_down() {
    std::deque<QueuedItem> dropped;
    std::lock_guard lock(queue_->mutex);
    queue_->open = false;
    // Destroyed outside the lock: a dropped task may own a Reply whose destructor answers through here.
    dropped.swap(queue_->pending);
}

Result<void> EventHub::emit_text(std::string_view event, std::string payload_json, DeliveryToken token) {
    // The payload arrives as text, written on the emitting thread, so the loop thread only moves it.
    std::string name(event);
    return Queue::enqueue(queue_, QueuedItem{{name, std::move(payload_json), std::move(token)}, nullptr},
                          "The client is shutting down, so the event " + name + " was not sent.");
}

Result<void> EventHub::post(Task task) {
    return Queue::enqueue(queue_, QueuedItem{{}, std::move(task)}, "The client is shutting down.");
}

} // namespace varnholt
