/*
 * Wraps the system's socket calls so that each returns a value or an errno number. Connecting and
 * sending turn their time limit into one fixed deadline and share a poll loop that waits for the
 * socket to become writable. Connecting starts on a non-blocking socket and ends on a blocking
 * one, so receive can simply block, while send_all asks for non-blocking behaviour call by call.
 */
#include "net/socket_io.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

namespace varnholt {

namespace {

using Clock = std::chrono::steady_clock;

/// Waits until `socket` is ready for `events` (or has an error or hang-up to report, which the next call on
/// it returns). Fails with ETIMEDOUT at `deadline`.
SystemResult<void> wait_ready(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        // Rounded up: 0.4 ms left becomes a poll of 1 ms, where truncation would give 0 and time
        // out early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return std::unexpected(ETIMEDOUT);
        }
        pollfd entry{.fd = socket, .events = events, .revents = 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            return {};
        }
        // A poll that ran out of time (0) or was interrupted goes round again, and the time left
        // is worked out afresh from the same deadline.
        if (ready < 0 && errno != EINTR) {
            return std::unexpected(errno);
        }
    }
}

SystemResult<void> set_blocking(int socket) {
    const int flags = ::fcntl(socket, F_GETFL);
    if (flags < 0 || ::fcntl(socket, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        return std::unexpected(errno);
    }
    return {};
}

} // namespace

SystemResult<UniqueFd> connect_loopback(std::uint16_t port, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket) {
        return std::unexpected(errno);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A non-blocking connect that is interrupted goes on in the background, like one in progress.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS && errno != EINTR) {
            return std::unexpected(errno);
        }
        if (auto ready = wait_ready(socket.get(), POLLOUT, deadline); !ready) {
            return std::unexpected(ready.error());
        }
        // Writable means only that the attempt is over. SO_ERROR tells how it ended, for instance
        // ECONNREFUSED when nothing listens on the port.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
            return std::unexpected(errno);
        }
        if (error != 0) {
            return std::unexpected(error);
        }
    }
    // Reads block in the connection's own thread; writes bound themselves below.
    if (auto blocking = set_blocking(socket.get()); !blocking) {
        return std::unexpected(blocking.error());
    }
    return socket;
}

SystemResult<void> disable_coalescing(int socket) {
    const int on = 1;
    if (::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
        return std::unexpected(errno);
    }
    return {};
}

SystemResult<void> send_all(int socket, std::span<const std::uint8_t> bytes,
                            std::chrono::milliseconds limit) {
    // Set once for the whole buffer, so a partial write earns the peer no fresh time. It is
    // consulted only when the socket cannot take more.
    const auto deadline = Clock::now() + limit;
    while (!bytes.empty()) {
        // MSG_DONTWAIT keeps each call from blocking; the wait below is what is bounded.
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) {
            // Drops what the kernel took: after 1,000 of 4,096 bytes, the next call starts at
            // offset 1,000 with 3,096 left.
            bytes = bytes.subspan(static_cast<std::size_t>(sent));
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return std::unexpected(errno);
        }
        if (auto ready = wait_ready(socket, POLLOUT, deadline); !ready) {
            return std::unexpected(ready.error());
        }
    }
    return {};
}

SystemResult<std::size_t> receive(int socket, std::span<std::uint8_t> buffer) {
    for (;;) {
        const ssize_t count = ::recv(socket, buffer.data(), buffer.size(), 0);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        // A signal that interrupts the read before any data arrived just restarts it.
        if (errno != EINTR) {
            return std::unexpected(errno);
        }
    }
}

} // namespace varnholt
