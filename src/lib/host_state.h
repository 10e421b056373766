#pragma once
// The managed state the host keeps for the whole run and hands to the commands.

#include "net/connections.h"
#include "runtime/event_sink.h"
#include "runtime/task_pool.h"
#include "update/update.h"
#include "update/update_state.h"

namespace varnholt {

struct HostState {
    Connections connections;          // the loopback bridge's table
    UpdateState update;               // the update found by the last check
    EventSink& events;                // host events to the windows
    TaskPool& blocking;               // pool for the asynchronous commands
    UpdateSettings update_settings{}; // the feed and key of the context, set once it is built
};

} // namespace varnholt
