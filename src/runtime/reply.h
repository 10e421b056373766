#pragma once
// The answer to one call from a page.

#include "lib/page_json.h"
#include "lib/result.h"

#include <functional>
#include <string>

namespace varnholt {

/// Resolves or rejects one call exactly once. Move-only; may be completed from any thread (the runtime hands
/// the answer to the event-loop thread). A Reply destroyed without an answer rejects the call, so a page
/// never waits forever on a command that lost its reply.
class Reply {
  public:
    using Sender = std::move_only_function<void(Result<PageJson>)>;

    explicit Reply(Sender sender) : sender_(std::move(sender)) {}
    Reply(Reply&&) noexcept = default;
    Reply& operator=(Reply&&) noexcept = delete;
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    ~Reply() {
        if (sender_) {
            sender_(fail("the command ended without an answer"));
        }
    }

    void resolve(PageJson value) { finish(std::move(value)); }
    void reject(std::string text) { finish(fail(std::move(text))); }
    void finish(Result<PageJson> result) {
        if (sender_) {
            auto sender = std::move(sender_);
            sender_ = nullptr;
            sender(std::move(result));
        }
    }

  private:
    Sender sender_;
};

} // namespace varnholt
