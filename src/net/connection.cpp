/*
 * Runs a connection's events and its ending through one lock, voice_, which guards both silent_
 * and abandoned_. The reader thread reports under it while other threads open, silence or abandon
 * the connection. Shutting down takes no voice_, so it can wake the reader even during an
 * emission.
 */
#include "net/connection.h"

#include <sys/socket.h>

namespace varnholt {

void Connection::shut_down() const noexcept {
    ::shutdown(socket_.get(), SHUT_RDWR);
    // Wakes a reader waiting for room, which the socket's shutdown alone would not reach.
    backlog_->stop();
}

Result<void> Connection::open(EventSink& events, PageJson payload,
                              const std::function<Result<void>()>& start_reader) {
    std::lock_guard lock(voice_);
    auto opened = start_reader();
    if (opened) {
        opened = events.emit("net-open", std::move(payload));
    }
    if (!opened) {
        silent_ = true;
    }
    return opened;
}

void Connection::report(EventSink& events, std::string_view event, const PageJson& payload) {
    std::lock_guard lock(voice_);
    if (!silent_) {
        (void)events.emit(event, payload);
    }
}

void Connection::report_data(EventSink& events, std::string payload_json, std::size_t count) {
    std::lock_guard lock(voice_);
    if (!silent_) {
        (void)events.emit_text("net-data", std::move(payload_json), backlog_->carry(count));
    }
}

void Connection::silence() {
    std::lock_guard lock(voice_);
    silent_ = true;
}

void Connection::abandon(std::string reason) {
    {
        std::lock_guard lock(voice_);
        abandoned_ = std::move(reason);
    }
    // Comes after the reason is stored, because the woken reader soon asks end_reason for it.
    shut_down();
}

std::string Connection::end_reason(std::string observed) {
    std::lock_guard lock(voice_);
    return abandoned_.value_or(std::move(observed));
}

} // namespace varnholt
