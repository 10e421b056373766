#pragma once
// One TCP connection to the local game engine.

#include "lib/page_json.h"
#include "lib/result.h"
#include "net/backlog.h"
#include "net/unique_fd.h"
#include "runtime/event_sink.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace varnholt {

/// Shared by the connection's table entry (which writes) and its reader thread. The socket closes when both
/// have let go, so the reader never reads from a descriptor number that has been reused meanwhile.
///
/// Every event of the connection goes out through it: the connection can fall silent, after which nothing
/// more of it reaches the windows. That happens when its id is taken over by a newer connection (whose events
/// the windows must not confuse with the old one's) and when `net_connect` rejects (the rejection ends it).
class Connection {
  public:
    /// `backlog_limit`: how many bytes of its "net-data" events may be on their way to the pages before the
    /// reader waits.
    Connection(UniqueFd socket, std::size_t backlog_limit)
        : socket_(std::move(socket)), backlog_(std::make_shared<Backlog>(backlog_limit)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int socket() const noexcept { return socket_.get(); }

    /// Ends the connection in both directions; its reader then sees the end of the stream, also when it was
    /// waiting for the pages. A failure means the socket is already finished, so it is ignored.
    void shut_down() const noexcept;

    /// Returns once the pages have taken enough of the connection's data for another read, or once the
    /// connection is shut down.
    void wait_for_pages() const { backlog_->wait_for_room(); }

    /// Starts the reader with `start_reader`, then emits "net-open" with `payload`. The reader's own events
    /// wait meanwhile, so "net-open" is always the connection's first event. If either step fails the
    /// connection falls silent and the failure is returned.
    Result<void> open(EventSink& events, PageJson payload, const std::function<Result<void>()>& start_reader);

    /// Emits one of the reader's events unless the connection has fallen silent. A failed emission is
    /// dropped: the reader has nobody to tell.
    void report(EventSink& events, std::string_view event, const PageJson& payload);

    /// Emits "net-data" with `payload_json`, which carries `count` bytes, unless the connection has fallen
    /// silent; the bytes count against the backlog until the pages have taken the event.
    void report_data(EventSink& events, std::string payload_json, std::size_t count);

    /// From now on no event of this connection reaches the windows. Waits for an event being emitted to
    /// finish.
    void silence();

    /// Ends the connection because the bridge gave up on it; its reader reports `reason` as the cause.
    void abandon(std::string reason);

    /// Why the connection ended: the reason given to `abandon`, if any, else what the reader saw
    /// (`observed`).
    std::string end_reason(std::string observed);

  private:
    UniqueFd socket_;
    std::shared_ptr<Backlog> backlog_;
    std::mutex voice_; // held while one of the connection's events is emitted
    bool silent_ = false;
    std::optional<std::string> abandoned_;
};

} // namespace varnholt
