#pragma once
// The loopback bridge's connection table: which connection each id names, under one lock.

#include "lib/result.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace varnholt {

class Connection;

/// Where the bridge finds the game engine, how long it waits on it and how far it reads ahead of the pages.
/// The engine's port is fixed at 4400; the tests aim the bridge at listeners of their own and shorten the
/// wait.
struct LocalEngine {
    std::uint16_t port = 4400;
    /// Bound on one connect and on one `net_send`: both run on the event-loop thread, so an engine that stops
    /// answering or reading may freeze the windows for this long and no longer.
    std::chrono::milliseconds time_limit = std::chrono::seconds(5);

    /// How many bytes of a connection's "net-data" may be on their way to the pages before its reader stops
    /// reading: a flood in flight, about 64 reads' worth, without the host's memory growing with the flood.
    std::size_t backlog_limit = 1024 * 1024;

    /// "127.0.0.1:4400", as the texts name the engine.
    std::string address() const { return "127.0.0.1:" + std::to_string(port); }
};

class Connections {
  public:
    using Entries = std::unordered_map<std::string, std::shared_ptr<Connection>>;

    /// Exclusive use of the entries for as long as it lives. Destroyed while an exception unwinds the stack,
    /// it leaves the table unusable for good: the holder failed half-way through a change.
    class Table {
      public:
        Table(Table&&) noexcept = default;
        Table& operator=(Table&&) noexcept = delete;
        Table(const Table&) = delete;
        Table& operator=(const Table&) = delete;
        ~Table();

        Entries& entries() noexcept { return owner_->entries_; }

      private:
        friend class Connections;
        explicit Table(Connections& owner);

        Connections* owner_;
        std::unique_lock<std::mutex> lock_;
        int exceptions_;
    };

    /// The engine at 127.0.0.1:4400.
    Connections();
    explicit Connections(LocalEngine engine);
    /// Ends every connection and waits for every reader thread, so none outlives the table it reports to.
    ~Connections();
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    const LocalEngine& engine() const noexcept { return engine_; }

    /// Takes the lock. Fails with "connection table is unavailable" once a holder failed while holding it.
    Result<Table> lock();

    /// Runs `read` on a thread of its own. Fails with the system's text when no thread can be started.
    Result<void> start_reader(std::move_only_function<void()> read);

  private:
    void reader_ended();

    LocalEngine engine_;
    std::mutex mutex_; // guards everything below
    Entries entries_;
    bool unusable_ = false;
    std::size_t readers_ = 0;
    std::condition_variable readers_ended_;
};

} // namespace varnholt
