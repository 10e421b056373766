#include "engine_peer.h"
#include "net/bridge.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <thread>

namespace varnholt {
namespace {

using nlohmann::json;
using testing::EnginePeer;
using testing::Event;
using testing::RecordingSink;

constexpr std::uint16_t engine_port = 4400;
constexpr const char* orderly = "the local game closed the connection";

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// The text a call rejected with, or "(succeeded)".
std::string error_of(const Result<void>& result) {
    return result ? "(succeeded)" : result.error();
}

json state(const std::string& id, const std::string& reason) {
    return {{"id", id}, {"reason", reason}};
}

std::vector<std::string> names_of(const std::vector<Event>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) {
        names.push_back(event.name);
    }
    return names;
}

/// A bridge aimed at a listener on the engine's port. The table is declared last so it is destroyed first:
/// its readers are done before the sink and the listener go.
class Bridge : public ::testing::Test {
  protected:
    explicit Bridge(LocalEngine engine = {}) : connections(engine) {}

    EnginePeer connect(const std::string& id) {
        const auto connected = net_connect(connections, events, id);
        EXPECT_EQ(error_of(connected), "(succeeded)");
        return EnginePeer::accept_from(listener);
    }

    Result<void> send(const std::string& id, std::string_view text) {
        return net_send(connections, id, bytes_of(text));
    }

    RecordingSink events;
    UniqueFd listener = testing::listen_loopback(engine_port);
    Connections connections;
};

TEST_F(Bridge, ReportsOpenThenTheDataInOrderThenExactlyOneClose) {
    const std::string id = "local-1-1700000000000";
    auto engine = connect(id);
    engine.send("By what name ");
    events.until_data(id, 13);
    engine.send("do you wish to be known?");
    engine.close();

    const auto seen = events.until_closed(id);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().name, "net-open");
    EXPECT_EQ(seen.front().payload, state(id, ""));
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].name, "net-data");
    }
    EXPECT_EQ(seen.back().name, "net-close");
    EXPECT_EQ(seen.back().payload, state(id, orderly));
    EXPECT_EQ(RecordingSink::data_of(seen), "By what name do you wish to be known?");
    // The pages read the id first, then the rest.
    EXPECT_EQ(seen.front().text, R"({"id":"local-1-1700000000000","reason":""})");
    EXPECT_EQ(seen[1].text,
              R"({"id":"local-1-1700000000000","bytes":[66,121,32,119,104,97,116,32,110,97,109,101,32]})");
    EXPECT_EQ(seen.back().text,
              R"({"id":"local-1-1700000000000","reason":"the local game closed the connection"})");
    EXPECT_EQ(error_of(send(id, "look\r\n")), "no local connection");
}

TEST_F(Bridge, PassesEveryByteValueThroughUnchangedBothWays) {
    std::string all;
    for (int value = 0; value < 256; ++value) {
        all.push_back(static_cast<char>(value));
    }
    auto engine = connect("bytes");
    ASSERT_TRUE(send("bytes", all));
    EXPECT_EQ(engine.receive(all.size()), all);
    engine.send(all);
    EXPECT_EQ(RecordingSink::data_of(events.until_data("bytes", all.size())), all);
    EXPECT_TRUE(send("bytes", ""));
}

TEST_F(Bridge, SplitsABurstIntoReadsOfAtMost16384Bytes) {
    std::string burst(40000, '\0');
    for (std::size_t i = 0; i < burst.size(); ++i) {
        burst[i] = static_cast<char>('a' + i % 26);
    }
    auto engine = connect("burst");
    engine.send(burst);
    engine.close();

    const auto seen = events.until_closed("burst");
    std::size_t reads = 0;
    for (const auto& event : seen) {
        if (event.name == "net-data") {
            ++reads;
            EXPECT_GE(event.payload.at("bytes").size(), 1u);
            EXPECT_LE(event.payload.at("bytes").size(), 16384u);
        }
    }
    EXPECT_GE(reads, 3u);
    EXPECT_EQ(RecordingSink::data_of(seen), burst);
}

TEST_F(Bridge, KeepsTwoConnectionsIndependent) {
    auto first = connect("first");
    auto second = connect("second");
    ASSERT_TRUE(send("first", "to first"));
    ASSERT_TRUE(send("second", "to second"));
    EXPECT_EQ(first.receive(8), "to first");
    EXPECT_EQ(second.receive(9), "to second");
    first.send("from first");
    second.send("from second");
    EXPECT_EQ(RecordingSink::data_of(events.until_data("first", 10)), "from first");
    EXPECT_EQ(RecordingSink::data_of(events.until_data("second", 11)), "from second");

    net_close(connections, "first");
    EXPECT_EQ(events.until_closed("first").back().payload, state("first", orderly));
    EXPECT_TRUE(first.sees_end());

    // The other connection is still readable and writable, and has not been closed.
    ASSERT_TRUE(send("second", "still here"));
    EXPECT_EQ(second.receive(10), "still here");
    second.send("!");
    EXPECT_EQ(RecordingSink::data_of(events.until_data("second", 12)), "from second!");
    EXPECT_EQ(names_of(events.of("second")).back(), "net-data");
}

TEST_F(Bridge, CloseEndsOnlyKnownConnectionsAndCloseAllEndsEveryOne) {
    net_close(connections, "never-opened");
    net_close_all(connections); // empty table

    auto first = connect("first");
    auto second = connect("second");
    net_close_all(connections);
    EXPECT_TRUE(first.sees_end());
    EXPECT_TRUE(second.sees_end());
    for (const std::string id : {"first", "second"}) {
        EXPECT_EQ(names_of(events.until_closed(id)), (std::vector<std::string>{"net-open", "net-close"}));
        EXPECT_EQ(events.of(id).back().payload, state(id, orderly));
        EXPECT_EQ(error_of(send(id, "x")), "no local connection");
    }
    net_close(connections, "first"); // already gone
}

TEST_F(Bridge, ReportsAResetByTheEngineAsALostConnection) {
    auto engine = connect("reset");
    engine.reset();
    EXPECT_EQ(events.until_closed("reset").back().payload,
              state("reset", "local connection lost (Connection reset by peer (os error 104))"));
    EXPECT_EQ(error_of(send("reset", "x")), "no local connection");
}

TEST_F(Bridge, ASecondConnectWithTheSameIdKeepsTheNewConnection) {
    auto earlier = connect("same");
    auto later = connect("same");
    EXPECT_TRUE(earlier.sees_end());

    // The earlier reader has ended by now or soon will; it must neither take the new entry with it nor speak
    // for the id.
    later.send("welcome back");
    EXPECT_EQ(RecordingSink::data_of(events.until_data("same", 12)), "welcome back");
    ASSERT_TRUE(send("same", "look"));
    EXPECT_EQ(later.receive(4), "look");

    net_close(connections, "same");
    EXPECT_EQ(names_of(events.until_closed("same")),
              (std::vector<std::string>{"net-open", "net-open", "net-data", "net-close"}));
}

/// `size` bytes in which every four give their own position, so a lost or repeated read shows.
std::string numbered_flood(std::size_t size) {
    std::string flood(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        flood[i] = static_cast<char>((i / 4) >> (8 * (3 - i % 4)));
    }
    return flood;
}

// What one read adds at most before the reader looks at the backlog again.
constexpr std::size_t read_size = 16384;

TEST_F(Bridge, StopsReadingWhileTheLimitIsOnItsWayToThePagesAndResumesWithNothingLostOrReordered) {
    const std::size_t limit = connections.engine().backlog_limit;
    const std::string flood = numbered_flood(4 * limit);
    auto engine = connect("flood");
    events.hold(); // pages that take nothing yet
    std::jthread game([&] { engine.send(flood); });

    events.until_data_size("flood", limit);
    // Given time to run on, a reader that did not stop would take the whole flood.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LE(events.data_size("flood"), limit + read_size);

    // The pages catch up; each time the reader resumes, takes up to a limit more and stops again.
    std::size_t resumed = 0;
    while (events.data_size("flood") < flood.size()) {
        const std::size_t before = events.data_size("flood");
        events.let_go(true);
        events.until_data_size("flood", std::min(flood.size(), before + limit));
        ++resumed;
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
    EXPECT_GE(resumed, 3u);
    events.let_go(false);
    game.join();
    engine.close();
    events.until_closed("flood");
    EXPECT_TRUE(events.data("flood") == flood) << "the data arrived changed, out of order or incomplete";
}

TEST_F(Bridge, EndsAConnectionWhoseReaderWaitsForThePages) {
    auto engine = connect("waiting");
    events.hold();
    const std::string flood = numbered_flood(4 * connections.engine().backlog_limit);
    std::jthread game([&] { engine.send_until_ended(flood); });
    events.until_data_size("waiting", connections.engine().backlog_limit);

    net_close(connections, "waiting");
    EXPECT_EQ(events.until_closed("waiting").back().payload, state("waiting", orderly));
    events.let_go(false);
    // The game's send ends with the connection: the bridge's socket closes with the flood unread.
}

TEST(BridgeWithoutEngine, RejectsAConnectNobodyAnswersAndEmitsNothing) {
    RecordingSink events;
    const auto refusing = testing::refusing_loopback(engine_port);
    Connections connections;
    const auto connected = net_connect(connections, events, "local-1");
    EXPECT_EQ(error_of(connected),
              "no local Telnet engine on 127.0.0.1:4400 (Connection refused (os error 111))");
    EXPECT_TRUE(events.of("local-1").empty());
    EXPECT_EQ(error_of(net_send(connections, "local-1", bytes_of("x"))), "no local connection");
}

class BridgeWithShortLimit : public Bridge {
  protected:
    BridgeWithShortLimit()
        : Bridge(LocalEngine{.port = engine_port, .time_limit = std::chrono::milliseconds(200)}) {}
};

TEST_F(BridgeWithShortLimit, GivesUpOnAnEngineThatStopsReadingAndEndsTheConnection) {
    auto engine = connect("stalled");
    // Far more than the socket buffers of both ends hold, so the write stalls once they are full.
    const std::string flood(64 << 20, 'x');
    const std::string lost = "local connection lost (Connection timed out (os error 110))";
    EXPECT_EQ(error_of(send("stalled", flood)), lost);
    EXPECT_EQ(events.until_closed("stalled").back().payload, state("stalled", lost));
    EXPECT_EQ(error_of(send("stalled", "look")), "no local connection");
}

TEST_F(BridgeWithShortLimit, GivesUpOnAConnectTheEngineDoesNotAnswer) {
    // A listener whose accept queue is full drops further connection requests instead of refusing them.
    listener.reset();
    listener = testing::listen_loopback(engine_port, 0);
    std::vector<UniqueFd> waiting;
    for (int i = 0; i < 2; ++i) {
        waiting.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        const auto address = testing::loopback(engine_port);
        ::connect(waiting.back().get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    EXPECT_EQ(error_of(net_connect(connections, events, "unanswered")),
              "no local Telnet engine on 127.0.0.1:4400 (Connection timed out (os error 110))");
    EXPECT_TRUE(events.of("unanswered").empty());
}

TEST(BridgeEmission, AConnectionWhoseOpenCannotBeAnnouncedLeavesNothingBehind) {
    RecordingSink events("net-open");
    const auto listener = testing::listen_loopback(engine_port);
    {
        Connections connections;
        EXPECT_EQ(error_of(net_connect(connections, events, "unannounced")), "the windows are gone");
        auto engine = EnginePeer::accept_from(listener);
        engine.send("is anybody there?");
        EXPECT_TRUE(engine.sees_end());
        EXPECT_EQ(error_of(net_send(connections, "unannounced", bytes_of("x"))), "no local connection");
    } // every reader has ended here
    EXPECT_TRUE(events.of("unannounced").empty());
}

TEST_F(Bridge, ATableLeftHalfChangedRejectsConnectsAndSendsButLetsReadersFinish) {
    auto engine = connect("before");
    EXPECT_THROW(
        {
            auto table = connections.lock();
            throw std::runtime_error("interrupted half-way");
        },
        std::runtime_error);

    EXPECT_EQ(error_of(send("before", "x")), "connection table is unavailable");
    EXPECT_EQ(error_of(net_connect(connections, events, "after")), "connection table is unavailable");
    EXPECT_TRUE(events.of("after").empty());
    net_close(connections, "before");
    net_close_all(connections);

    engine.close();
    EXPECT_EQ(events.until_closed("before").back().payload, state("before", orderly));
}

} // namespace
} // namespace varnholt
