#include "net/bridge.h"

#include "net/connection.h"
#include "net/data_event.h"
#include "net/socket_io.h"

#include <array>
#include <cerrno>
#include <memory>
#include <utility>

namespace varnholt {

namespace {

/// The most one read takes, and so the most one "net-data" event carries.
constexpr std::size_t read_size = 16384;

constexpr std::string_view orderly_close = "the local game closed the connection";

std::string lost(int errnum) {
    return "local connection lost (" + os_error_text(errnum) + ")";
}

PageJson state_event(const std::string& id, std::string reason) {
    return {{"id", id}, {"reason", std::move(reason)}};
}

/// Takes `connection` out of the table if `id` still names it (a newer connection may have taken the id
/// over), then ends it.
void withdraw(Connections& connections, const std::string& id, const Connection& connection) {
    if (auto table = connections.lock()) {
        auto& entries = table->entries();
        if (const auto entry = entries.find(id);
            entry != entries.end() && entry->second.get() == &connection) {
            entries.erase(entry);
        }
    }
    connection.shut_down();
}

void read_loop(Connections& connections, EventSink& events, const std::string& id, Connection& connection) {
    std::array<std::uint8_t, read_size> buffer; // one buffer for the life of the connection
    const DataEventWriter data_event(id);
    std::string reason;
    for (;;) {
        // Past the backlog's limit the socket is left unread, so TCP slows the game down instead.
        connection.wait_for_pages();
        const auto count = receive(connection.socket(), buffer);
        if (!count) {
            reason = lost(count.error());
            break;
        }
        if (*count == 0) {
            reason = orderly_close;
            break;
        }
        connection.report_data(events, data_event(std::span(buffer).first(*count)), *count);
    }
    withdraw(connections, id, connection);
    connection.report(events, "net-close", state_event(id, connection.end_reason(std::move(reason))));
}

} // namespace

Result<void> net_connect(Connections& connections, EventSink& events, const std::string& id) {
    const LocalEngine& engine = connections.engine();
    auto socket = connect_loopback(engine.port, engine.time_limit);
    if (!socket) {
        return fail("no local Telnet engine on " + engine.address() + " (" + os_error_text(socket.error()) +
                    ")");
    }
    if (auto prepared = disable_coalescing(socket->get()); !prepared) {
        return fail(os_error_text(prepared.error()));
    }
    auto connection = std::make_shared<Connection>(std::move(*socket), engine.backlog_limit);

    std::shared_ptr<Connection> replaced;
    {
        auto table = connections.lock();
        if (!table) {
            return fail(std::move(table.error()));
        }
        replaced = std::exchange(table->entries()[id], connection);
    }
    if (replaced) {
        // Silenced before it is shut down, so the old reader's last data and its close cannot pass for events
        // of the new connection.
        replaced->silence();
        replaced->shut_down();
    }

    auto opened = connection->open(events, state_event(id, ""), [&]() -> Result<void> {
        return connections.start_reader(
            [&connections, &events, id, connection] { read_loop(connections, events, id, *connection); });
    });
    if (!opened) {
        withdraw(connections, id, *connection);
    }
    return opened;
}

Result<void> net_send(Connections& connections, const std::string& id, std::span<const std::uint8_t> bytes) {
    std::shared_ptr<Connection> stalled;
    std::string text;
    {
        auto table = connections.lock();
        if (!table) {
            return fail(std::move(table.error()));
        }
        auto& entries = table->entries();
        const auto entry = entries.find(id);
        if (entry == entries.end()) {
            return fail("no local connection");
        }
        // Written under the lock, so the writes of several sends never interleave.
        const auto written = send_all(entry->second->socket(), bytes, connections.engine().time_limit);
        if (written) {
            return {};
        }
        text = lost(written.error());
        if (written.error() == ETIMEDOUT) {
            stalled = std::move(entry->second);
            entries.erase(entry);
        }
    }
    if (stalled) {
        stalled->abandon(text);
    }
    return fail(std::move(text));
}

// A connection the pages close ends in order, whatever its reader sees next: data the game was still
// sending when the socket was shut makes the kernel answer with a reset, which is no loss here.
void net_close(Connections& connections, const std::string& id) {
    if (auto table = connections.lock()) {
        if (auto entry = table->entries().extract(id)) {
            entry.mapped()->abandon(std::string(orderly_close));
        }
    }
}

void net_close_all(Connections& connections) {
    if (auto table = connections.lock()) {
        for (const auto& [id, connection] : table->entries()) {
            connection->abandon(std::string(orderly_close));
        }
        table->entries().clear();
    }
}

} // namespace varnholt
