#pragma once
// The bridge's socket calls, each bounded in time where a peer could otherwise hold the caller forever.
// Failures are error numbers; the caller words them.

#include "net/unique_fd.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>

namespace varnholt {

template <class T> using SystemResult = std::expected<T, int>;

/// A blocking, close-on-exec TCP socket connected to 127.0.0.1:`port`. The connect gives up with ETIMEDOUT
/// after `limit`, so a port that drops packets cannot hold the caller until the system's own minutes-long
/// time-out.
SystemResult<UniqueFd> connect_loopback(std::uint16_t port, std::chrono::milliseconds limit);

/// Sends small writes at once instead of waiting to coalesce them, so typed commands leave without delay.
SystemResult<void> disable_coalescing(int socket);

/// Writes every byte, repeating partial writes. Fails with ETIMEDOUT when the peer has not taken them all
/// within `limit`; some bytes may have been written by then.
SystemResult<void> send_all(int socket, std::span<const std::uint8_t> bytes, std::chrono::milliseconds limit);

/// One blocking read of at most `buffer.size()` bytes; 0 means the stream has ended.
SystemResult<std::size_t> receive(int socket, std::span<std::uint8_t> buffer);

} // namespace varnholt
