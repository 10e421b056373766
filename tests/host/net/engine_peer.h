#pragma once
// The engine's side of the loopback bridge in tests: a listener on 127.0.0.1 and plain blocking socket I/O on
// the connections it accepts, and a sink that records the bridge's events.

#include "net/byte_array.h"
#include "net/unique_fd.h"
#include "runtime/event_sink.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace varnholt::testing {

/// How long a test waits for something that should happen at once before it fails instead of hanging.
constexpr std::chrono::seconds patience{20};

inline sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

inline UniqueFd bind_loopback(std::uint16_t port) {
    UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int on = 1;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const auto address = loopback(port);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Another program holds the port. An unbound socket would be given a port of the kernel's choosing by
        // listen(), and the test would then wait for a connection that goes elsewhere; none is returned.
        ADD_FAILURE() << "cannot bind 127.0.0.1:" << port << ": " << std::strerror(errno);
        return {};
    }
    return socket;
}

/// A listener on 127.0.0.1:`port` whose accept queue holds `backlog` connections (Linux takes one more).
inline UniqueFd listen_loopback(std::uint16_t port, int backlog = 16) {
    auto socket = bind_loopback(port);
    if (socket.get() >= 0 && ::listen(socket.get(), backlog) != 0) {
        ADD_FAILURE() << "cannot listen on 127.0.0.1:" << port << ": " << std::strerror(errno);
    }
    return socket;
}

/// A socket bound to 127.0.0.1:`port` but not listening: connects to the port are refused, and no other
/// program can listen on it meanwhile.
inline UniqueFd refusing_loopback(std::uint16_t port) {
    return bind_loopback(port);
}

/// A connection as the engine sees it. Reads and writes give up after `patience`, so a broken bridge fails
/// the test.
class EnginePeer {
  public:
    explicit EnginePeer(UniqueFd socket) : socket_(std::move(socket)) {
        const timeval limit{.tv_sec = patience.count(), .tv_usec = 0};
        ::setsockopt(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(socket_.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    }

    /// The next connection to `listener`, or a closed peer (and a failure) when none comes within `patience`.
    static EnginePeer accept_from(const UniqueFd& listener) {
        pollfd waiting{.fd = listener.get(), .events = POLLIN, .revents = 0};
        const auto limit = static_cast<int>(std::chrono::milliseconds(patience).count());
        if (listener.get() < 0 || ::poll(&waiting, 1, limit) != 1) {
            ADD_FAILURE() << "no connection reached the listener within " << patience.count() << " s";
            return EnginePeer(UniqueFd());
        }
        return EnginePeer(UniqueFd(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC)));
    }

    void send(std::string_view text) const {
        ASSERT_EQ(::send(socket_.get(), text.data(), text.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(text.size()));
    }

    /// Sends as much of `text` as the bridge takes until the connection ends; how much that was.
    std::size_t send_until_ended(std::string_view text) const {
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t count = ::send(socket_.get(), text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (count <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(count);
        }
        return sent;
    }

    /// Exactly `size` bytes, or fewer when the stream ends or the wait runs out.
    std::string receive(std::size_t size) const {
        std::string text(size, '\0');
        std::size_t got = 0;
        while (got < size) {
            const ssize_t count = ::recv(socket_.get(), text.data() + got, size - got, 0);
            if (count <= 0) {
                break;
            }
            got += static_cast<std::size_t>(count);
        }
        text.resize(got);
        return text;
    }

    /// True once the bridge has ended the connection: a read returns the end of the stream.
    bool sees_end() const {
        char byte = 0;
        return ::recv(socket_.get(), &byte, 1, 0) == 0;
    }

    /// Drops the connection with a reset instead of an orderly close.
    void reset() {
        const linger abort{.l_onoff = 1, .l_linger = 0};
        ::setsockopt(socket_.get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        socket_.reset();
    }

    void close() { socket_.reset(); }

  private:
    UniqueFd socket_;
};

struct Event {
    Event(std::string event, std::string payload_json)
        : name(std::move(event)), text(std::move(payload_json)), payload(nlohmann::json::parse(text)) {}
    std::string name;
    std::string text; // the payload as the pages receive it
    nlohmann::json payload;
};

/// Records every event; can be told to fail the emission of one event name, as a runtime that is shutting
/// down would, and to hold on to the events' delivery tokens, as pages that have not yet handled them do.
class RecordingSink : public EventSink {
  public:
    explicit RecordingSink(std::string failing = {}) : failing_(std::move(failing)) {}

    Result<void> emit_text(std::string_view event, std::string payload_json, DeliveryToken token) override {
        std::lock_guard lock(mutex_);
        if (event == failing_) {
            return fail("the windows are gone");
        }
        auto& recorded = events_.emplace_back(std::string(event), std::move(payload_json));
        if (event == "net-data") {
            const auto bytes = bytes_from_json(recorded.payload.at("bytes"));
            data_[recorded.payload.at("id").get<std::string>()].append(bytes->begin(), bytes->end());
        }
        if (holding_ && token) {
            held_.push_back(std::move(token));
        }
        changed_.notify_all();
        return {};
    }

    /// From now on the tokens of recorded events are kept until `let_go`.
    void hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }

    /// Lets go of every token held so far, as pages that caught up; `keep_holding` says whether later events'
    /// tokens are held again.
    void let_go(bool keep_holding) {
        std::vector<DeliveryToken> released;
        {
            std::lock_guard lock(mutex_);
            released.swap(held_);
            holding_ = keep_holding;
        }
    }

    /// Every byte of "net-data" recorded for `id` so far, in order.
    std::string data(const std::string& id) {
        std::lock_guard lock(mutex_);
        return data_[id];
    }

    std::size_t data_size(const std::string& id) {
        std::lock_guard lock(mutex_);
        return data_[id].size();
    }

    /// Waits until `id` has received at least `size` bytes of data; fails the test when the wait runs out.
    void until_data_size(const std::string& id, std::size_t size) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, patience, [&] { return data_[id].size() >= size; })) {
            ADD_FAILURE() << "the bridge delivered " << data_[id].size() << " of " << size << " bytes for "
                          << id;
        }
    }

    /// The events of `id` so far.
    std::vector<Event> of(const std::string& id) {
        std::lock_guard lock(mutex_);
        return select(id);
    }

    /// The events of `id` once its "net-close" has been recorded (or the wait ran out).
    std::vector<Event> until_closed(const std::string& id) {
        return until(id, [](const std::vector<Event>& events) {
            return !events.empty() && events.back().name == "net-close";
        });
    }

    /// The events of `id` once they carry `size` bytes of data in all.
    std::vector<Event> until_data(const std::string& id, std::size_t size) {
        return until(id, [size](const std::vector<Event>& events) { return data_of(events).size() >= size; });
    }

    /// Every byte of the "net-data" events among `events`, in order.
    static std::string data_of(const std::vector<Event>& events) {
        std::string data;
        for (const auto& event : events) {
            if (event.name == "net-data") {
                const auto bytes = bytes_from_json(event.payload.at("bytes"));
                data.append(bytes->begin(), bytes->end());
            }
        }
        return data;
    }

  private:
    std::vector<Event> select(const std::string& id) const {
        std::vector<Event> selected;
        for (const auto& event : events_) {
            if (event.payload.at("id") == id) {
                selected.push_back(event);
            }
        }
        return selected;
    }

    std::vector<Event> until(const std::string& id,
                             const std::function<bool(const std::vector<Event>&)>& done) {
        std::unique_lock lock(mutex_);
        std::vector<Event> selected = select(id);
        if (!changed_.wait_for(lock, patience, [&] { return done(selected = select(id)); })) {
            ADD_FAILURE() << "the bridge did not deliver the expected events for " << id;
        }
        return selected;
    }

    std::string failing_;
    bool holding_ = false;
    std::vector<DeliveryToken> held_;
    std::map<std::string, std::string> data_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Event> events_;
};

} // namespace varnholt::testing
