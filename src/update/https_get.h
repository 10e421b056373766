#pragma once
// One HTTPS GET through libcurl, with the server checked against the system's certificate roots.

#include "lib/result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnholt {

struct HttpsRequest {
    std::string url;
    /// A PEM file of trusted roots to use instead of the system's; empty in the client, set by tests that
    /// serve the feed with a certificate authority of their own.
    std::string ca_file;
    /// An answer with a longer body is refused, so a broken or hostile server cannot fill the memory.
    std::size_t max_bytes = 0;
};

struct HttpsResponse {
    long status = 0;
    std::vector<std::uint8_t> body;
};

/// Fetches `request.url`, following up to five redirects, over HTTPS only. Fails with libcurl's description
/// when no answer arrives (the server is unreachable, the certificate is not trusted, the transfer stalls);
/// any answer, whatever its status, is a success.
Result<HttpsResponse> https_get(const HttpsRequest& request);

} // namespace varnholt
