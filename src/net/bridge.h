#pragma once
// The loopback telnet bridge's four commands. Pages cannot open TCP sockets, so the host connects to the game
// engine on 127.0.0.1:4400 for them and passes bytes through unchanged both ways. Events, per connection id:
// "net-open" {id, reason: ""} once, then "net-data" {id, bytes} for each read of 1 to 16,384 bytes, then
// exactly one "net-close" {id, reason}; nothing after it.

#include "lib/result.h"
#include "net/connections.h"
#include "runtime/event_sink.h"

#include <cstdint>
#include <span>
#include <string>

namespace varnholt {

/// Connects to the engine, records the connection under `id`, emits "net-open" and starts its reader. An `id`
/// already in the table is taken over: the earlier connection is shut down and falls silent (its id now names
/// the new one). When it rejects, nothing of the connection is left and no other event of it follows.
/// `events` must outlive `connections`: the reader threads emit into it until the table's destructor ends
/// them.
Result<void> net_connect(Connections& connections, EventSink& events, const std::string& id);

/// Writes all of `bytes` to the connection `id`. A write the engine has not taken within the time limit ends
/// the connection (its reader then reports the loss): part of a command may have gone out, and every further
/// send would hold the windows again.
Result<void> net_send(Connections& connections, const std::string& id, std::span<const std::uint8_t> bytes);

/// Ends the connection `id`; its reader then reports "the local game closed the connection". An unknown id is
/// no error.
void net_close(Connections& connections, const std::string& id);

/// Ends every connection, each reporting its own "net-close".
void net_close_all(Connections& connections);

} // namespace varnholt
