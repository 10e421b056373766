#include "net/connections.h"

#include "net/connection.h"

#include <exception>
#include <system_error>
#include <thread>

namespace varnholt {

Connections::Table::Table(Connections& owner)
    : owner_(&owner), lock_(owner.mutex_), exceptions_(std::uncaught_exceptions()) {}

Connections::Table::~Table() {
    if (lock_.owns_lock() && std::uncaught_exceptions() > exceptions_) {
        owner_->unusable_ = true;
    }
}

Connections::Connections() : Connections(LocalEngine{}) {}

Connections::Connections(LocalEngine engine) : engine_(engine) {}

Connections::~Connections() {
    std::unique_lock lock(mutex_);
    for (const auto& [id, connection] : entries_) {
        connection->shut_down();
    }
    entries_.clear();
    // Every connection outside the table was shut down when it left, so every reader is on its way out.
    readers_ended_.wait(lock, [this] { return readers_ == 0; });
}

Result<Connections::Table> Connections::lock() {
    Table table(*this);
    if (unusable_) {
        return fail("connection table is unavailable");
    }
    return table;
}

Result<void> Connections::start_reader(std::move_only_function<void()> read) {
    {
        std::lock_guard lock(mutex_);
        ++readers_;
    }
    try {
        std::thread([this, read = std::move(read)]() mutable {
            read();
            read = nullptr; // let go of what the reader held before the table may be destroyed
            reader_ended();
        }).detach();
        return {};
    } catch (const std::system_error& error) {
        reader_ended();
        return fail(os_error_text(error.code().value()));
    }
}

void Connections::reader_ended() {
    // Notifying under the lock keeps the destructor from finishing before this thread is done with the
    // members.
    std::lock_guard lock(mutex_);
    if (--readers_ == 0) {
        readers_ended_.notify_all();
    }
}

} // namespace varnholt
