// Host events on their way to the pages: one order, whichever thread emits, through a real GLib loop.

#include "runtime/event_hub.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace varnholt {
namespace {

using nlohmann::json;

/// A main context owned by the test thread, standing in for the event loop.
class EventHubTest : public testing::Test {
  protected:
    void SetUp() override {
        context_ = g_main_context_new();
        ASSERT_TRUE(g_main_context_acquire(context_));
        hub_.emplace(context_);
        hub_->set_delivery([this](std::span<const HostEvent> events) {
            EXPECT_FALSE(events.empty());
            deliveries_.push_back(events.size());
            for (const HostEvent& event : events) {
                log_.push_back(event.name + " " + event.payload_json);
                if (event.token) {
                    held_.push_back(event.token); // a page that has not handled it yet
                }
            }
        });
    }
    void TearDown() override {
        hub_.reset();
        while (g_main_context_iteration(context_, FALSE)) {
        }
        g_main_context_release(context_);
        g_main_context_unref(context_);
    }

    /// Runs the loop until `count` items arrived (or nothing is left to run).
    void run_until(std::size_t count) {
        while (log_.size() < count && g_main_context_iteration(context_, TRUE)) {
        }
    }

    GMainContext* context_ = nullptr;
    std::optional<EventHub> hub_;
    std::vector<std::string> log_;
    std::vector<std::size_t> deliveries_; // the events of each call of the delivery function
    std::vector<DeliveryToken> held_;
};

TEST_F(EventHubTest, KeepsEachThreadsOrderUnderAFlood) {
    constexpr int threads = 4;
    constexpr int per_thread = 3000;
    // A 16 KiB read as the bridge sends it: a JSON array of byte values.
    const json bytes = json(std::vector<int>(16384, 255));
    std::vector<std::jthread> emitters;
    for (int t = 0; t < threads; ++t) {
        emitters.emplace_back([this, t, &bytes] {
            for (int seq = 0; seq < per_thread; ++seq) {
                json payload = {{"id", std::to_string(t)}, {"seq", seq}};
                if (seq % 100 == 0) {
                    payload["bytes"] = bytes;
                }
                ASSERT_TRUE(hub_->emit("net-data", std::move(payload)).has_value());
            }
        });
    }
    run_until(threads * per_thread);
    emitters.clear();
    run_until(threads * per_thread);
    ASSERT_EQ(log_.size(), static_cast<std::size_t>(threads * per_thread));
    std::vector<int> next(threads, 0);
    for (const std::string& line : log_) {
        const json payload = json::parse(line.substr(line.find(' ') + 1));
        const int t = std::stoi(payload["id"].get<std::string>());
        ASSERT_EQ(payload["seq"].get<int>(), next[t]) << "thread " << t << " out of order";
        ++next[t];
        if (payload["seq"].get<int>() % 100 == 0) {
            ASSERT_EQ(payload["bytes"].size(), 16384u);
        }
    }
}

TEST_F(EventHubTest, OnTheLoopThreadDeliversAtOnceAfterWhatWasQueued) {
    std::thread([this] {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(hub_->emit("queued", i).has_value());
        }
    }).join();
    EXPECT_TRUE(log_.empty()); // nothing runs before the loop does
    ASSERT_TRUE(hub_->emit("now", "x").has_value());
    EXPECT_EQ(log_, (std::vector<std::string>{"queued 0", "queued 1", "queued 2", "now \"x\""}));
}

TEST_F(EventHubTest, TasksKeepTheirPlaceAmongEvents) {
    // A command on a pool thread emits, then answers: the answer must not overtake the event.
    std::thread([this] {
        ASSERT_TRUE(hub_->emit("net-open", json{{"id", "a"}}).has_value());
        ASSERT_TRUE(hub_->post([this] { log_.push_back("answer"); }).has_value());
        ASSERT_TRUE(hub_->emit("net-close", json{{"id", "a"}}).has_value());
    }).join();
    run_until(3);
    EXPECT_EQ(log_,
              (std::vector<std::string>{R"(net-open {"id":"a"})", "answer", R"(net-close {"id":"a"})"}));
}

TEST_F(EventHubTest, DeliversTheEventsQueuedBetweenTasksTogether) {
    // Two connections' data and a close, then a task that emits on the loop thread, then more data: the
    // events before the task go out in one delivery before it runs; its own event, emitted last, goes out
    // with those queued behind the task, in the order they were emitted.
    std::thread([this] {
        ASSERT_TRUE(hub_->emit_text("net-data", R"({"id":"a","bytes":[1]})", {}).has_value());
        ASSERT_TRUE(hub_->emit_text("net-data", R"({"id":"b","bytes":[2]})", {}).has_value());
        ASSERT_TRUE(hub_->emit_text("net-close", R"({"id":"a"})", {}).has_value());
        ASSERT_TRUE(hub_->post([this] {
                            log_.push_back("answer");
                            ASSERT_TRUE(hub_->emit("reply-event", 1).has_value());
                        })
                        .has_value());
        ASSERT_TRUE(hub_->emit_text("net-data", R"({"id":"b","bytes":[3]})", {}).has_value());
        ASSERT_TRUE(hub_->emit_text("net-close", R"({"id":"b"})", {}).has_value());
    }).join();
    run_until(7);
    EXPECT_EQ(log_, (std::vector<std::string>{
                        R"(net-data {"id":"a","bytes":[1]})",
                        R"(net-data {"id":"b","bytes":[2]})",
                        R"(net-close {"id":"a"})",
                        "answer",
                        R"(net-data {"id":"b","bytes":[3]})",
                        R"(net-close {"id":"b"})",
                        "reply-event 1",
                    }));
    // The task's emit hands out everything queued up to it at once: one delivery for all three.
    EXPECT_EQ(deliveries_, (std::vector<std::size_t>{3, 3}));
}

TEST_F(EventHubTest, SplitsAFloodsDataIntoDeliveriesOfAFewHundredKilobytes) {
    // Ten reads of 100 kB of payload text each, queued before the loop runs: the page gets them a few at a
    // time (each delivery is one task of the page, which paints only between tasks), all of them, in order.
    const std::string bytes(100 * 1000 - 20, '1');
    std::thread([&] {
        for (int read = 0; read < 10; ++read) {
            const std::string payload = R"({"id":")" + std::to_string(read) + R"(","bytes":[)" + bytes + "]}";
            ASSERT_TRUE(hub_->emit_text("net-data", payload, {}).has_value());
        }
    }).join();
    run_until(10);
    ASSERT_EQ(log_.size(), 10U);
    for (std::size_t read = 0; read < log_.size(); ++read) {
        const std::string start = R"(net-data {"id":")" + std::to_string(read) + R"(",)";
        EXPECT_EQ(log_[read].substr(0, start.size()), start);
    }
    EXPECT_EQ(deliveries_, (std::vector<std::size_t>{3, 3, 3, 1}));
}

TEST_F(EventHubTest, RefusesAfterShutdownAndDropsWhatWasQueued) {
    std::thread([this] { ASSERT_TRUE(hub_->emit("late", 1).has_value()); }).join();
    hub_->shut_down();
    const Result<void> emitted = hub_->emit("net-data", json::array());
    ASSERT_FALSE(emitted.has_value());
    EXPECT_EQ(emitted.error(), "The client is shutting down, so the event net-data was not sent.");
    EXPECT_FALSE(hub_->post([] {}).has_value());
    while (g_main_context_iteration(context_, FALSE)) {
    }
    EXPECT_TRUE(log_.empty());
}

TEST_F(EventHubTest, LetsGoOfATokenOnlyWhenItsEventIsHandledOrDropped) {
    auto delivered = std::make_shared<int>(0);
    auto dropped = std::make_shared<int>(0);
    const std::weak_ptr<int> delivered_watch = delivered;
    const std::weak_ptr<int> dropped_watch = dropped;
    std::thread([&] {
        ASSERT_TRUE(
            hub_->emit_text("net-data", R"({"id":"a","bytes":[1]})", std::move(delivered)).has_value());
    }).join();
    EXPECT_FALSE(delivered_watch.expired()); // queued, not yet at the page
    run_until(1);
    EXPECT_EQ(log_, (std::vector<std::string>{R"(net-data {"id":"a","bytes":[1]})"}));
    EXPECT_FALSE(delivered_watch.expired()); // the page still holds it
    held_.clear();
    EXPECT_TRUE(delivered_watch.expired());

    std::thread([&] {
        ASSERT_TRUE(hub_->emit_text("net-data", R"({"id":"a","bytes":[2]})", std::move(dropped)).has_value());
    }).join();
    EXPECT_FALSE(dropped_watch.expired());
    hub_->shut_down();
    EXPECT_TRUE(dropped_watch.expired());
}

TEST_F(EventHubTest, AHubThatIsGoneLeavesItsQueuedWorkHarmless) {
    std::thread([this] { ASSERT_TRUE(hub_->emit("orphan", 1).has_value()); }).join();
    hub_.reset();
    while (g_main_context_iteration(context_, FALSE)) {
    }
    EXPECT_TRUE(log_.empty());
}

TEST_F(EventHubTest, PayloadTextIsAlwaysValidJson) {
    ASSERT_TRUE(hub_->emit("net-close", json{{"reason", "lost \xc3\x28 (os error 104)"}}).has_value());
    ASSERT_EQ(log_.size(), 1u);
    const json payload = json::parse(log_[0].substr(log_[0].find(' ') + 1));
    EXPECT_EQ(payload["reason"], "lost \xef\xbf\xbd( (os error 104)");
}

} // namespace
} // namespace varnholt
