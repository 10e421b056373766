#include "net/backlog.h"

namespace varnholt {

/// What a token holds: the backlog to tell and how much to give back when the token goes.
struct Backlog::Receipt {
    Receipt(std::shared_ptr<Backlog> owner, std::size_t bytes) : backlog(std::move(owner)), count(bytes) {}
    Receipt(const Receipt&) = delete;
    Receipt& operator=(const Receipt&) = delete;
    ~Receipt() { backlog->delivered(count); }

    const std::shared_ptr<Backlog> backlog;
    const std::size_t count;
};

DeliveryToken Backlog::carry(std::size_t count) {
    {
        std::lock_guard lock(mutex_);
        under_way_ += count;
    }
    return std::make_shared<const Receipt>(shared_from_this(), count);
}

void Backlog::delivered(std::size_t count) {
    {
        std::lock_guard lock(mutex_);
        under_way_ -= count;
    }
    room_.notify_all();
}

void Backlog::wait_for_room() {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return stopped_ || under_way_ <= limit_; });
}

void Backlog::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    room_.notify_all();
}

} // namespace varnholt
