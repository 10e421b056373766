#pragma once
// The host's named commands, called by the pages through the bridge.

#include "lib/host_state.h"
#include "lib/page_json.h"
#include "runtime/reply.h"

#include <string_view>

namespace varnholt {

/// Runs the host command `name` with its arguments by key. Returns false, leaving `reply` untouched, when no
/// command has that name; the runtime then rejects the call saying the command was not found. Synchronous
/// commands answer before returning; asynchronous ones take the reply to the blocking pool.
bool handle_invoke(HostState& state, std::string_view name, const PageJson& args, Reply& reply);

} // namespace varnholt
