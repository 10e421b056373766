/*
 * Performs one blocking GET per call with a libcurl handle of its own. The options are set first,
 * then curl_easy_perform() runs the transfer and calls receive() for each piece of the body, which
 * collects it in a Transfer on the caller's stack. Only the library's one-time start is shared
 * between calls.
 */
#include "update/https_get.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace varnholt {

namespace {

constexpr const char* user_agent = "varnholt-new-client";
// These numbers are long because curl_easy_setopt() is variadic and reads such options as long; an
// int would not be converted.
constexpr long max_redirects = 5;
constexpr long connect_timeout_seconds = 30;
// A transfer slower than 1 byte per second for a minute has stalled.
constexpr long stall_bytes_per_second = 1;
constexpr long stall_seconds = 60;

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The first call initializes libcurl, while concurrent callers wait in call_once. The result is
// kept, so after a failed start every later call reports the same error without trying again.
Result<void> start_curl() {
    static std::once_flag once;
    static CURLcode started = CURLE_OK;
    std::call_once(once, [] { started = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (started != CURLE_OK) {
        return fail(curl_easy_strerror(started));
    }
    return {};
}

// What receive() works on; the body never grows beyond `max_bytes`.
struct Transfer {
    HttpsResponse response;
    std::size_t max_bytes = 0;
    bool too_large = false;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // Compares with the room left, which cannot wrap below zero because the body never exceeds the
    // limit. With a limit of 1000 and 900 bytes held, a piece of 100 is taken and one of 101
    // refused. A limit of 0 refuses any non-empty body.
    if (length > transfer.max_bytes - transfer.response.body.size()) {
        transfer.too_large = true;
        return 0; // makes libcurl end the transfer with a write error
    }
    transfer.response.body.insert(transfer.response.body.end(), data, data + length);
    return length;
}

} // namespace

Result<HttpsResponse> https_get(const HttpsRequest& request) {
    if (auto started = start_curl(); !started) {
        return fail(started.error());
    }
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, "Accept: application/json"));
    if (!easy || !headers) {
        return fail("the network library could not start a transfer");
    }
    // libcurl keeps plain pointers to this object and to the error buffer, so both must live until
    // the transfer has ended.
    Transfer transfer;
    transfer.max_bytes = request.max_bytes;
    char error[CURL_ERROR_SIZE] = "";

    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects have their own protocol list; this one makes a redirect to plain HTTP fail.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, max_redirects);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L); // pool threads must not get SIGALRM from name look-ups
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connect_timeout_seconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, stall_bytes_per_second);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stall_seconds);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, user_agent);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    if (!request.ca_file.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, request.ca_file.c_str());
    }

    const CURLcode result = curl_easy_perform(handle);
    // Checked before the result code, which would report the refusal only as a write error.
    if (transfer.too_large) {
        return fail("the answer from " + request.url + " is larger than " +
                    std::to_string(request.max_bytes) + " bytes");
    }
    if (result != CURLE_OK) {
        // libcurl does not fill the buffer for every error, so the general text for the code
        // stands in when it is empty.
        return fail(error[0] != '\0' ? std::string(error) : std::string(curl_easy_strerror(result)));
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &transfer.response.status);
    return std::move(transfer.response);
}

} // namespace varnholt
