#pragma once
// How far a connection's reader may run ahead of the pages.

#include "runtime/event_sink.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

namespace varnholt {

/// The game bytes a connection has emitted that the pages have not yet taken. The reader stops reading while
/// more than `limit` of them are under way, so a game that sends faster than the pages can take it is slowed
/// by TCP rather than by the host's memory growing. Shared by the reader and the tokens of its events, which
/// may outlive the connection.
class Backlog : public std::enable_shared_from_this<Backlog> {
  public:
    /// Owned through a shared pointer (std::make_shared), which the tokens it hands out share.
    explicit Backlog(std::size_t limit) : limit_(limit) {}

    /// A token for an event that carries `count` bytes: they count as under way until it is let go.
    DeliveryToken carry(std::size_t count);

    /// Returns once no more than the limit is under way, or at once after `stop`.
    void wait_for_room();

    /// Ends every wait for good: the connection is ending and its reader must see it.
    void stop();

  private:
    struct Receipt;

    void delivered(std::size_t count);

    const std::size_t limit_;
    std::mutex mutex_;
    std::condition_variable room_;
    std::size_t under_way_ = 0; // guarded by mutex_
    bool stopped_ = false;      // guarded by mutex_
};

} // namespace varnholt
