/*
 * Runs an update in two separate steps that share only the record held in UpdateState. The check
 * fetches the feed, has it compared with the running version and stores the outcome; the install
 * takes that record out, downloads the package, verifies its signature, replaces the executable
 * and restarts. An install therefore needs an earlier check that found something, and each further
 * attempt needs a new check.
 */
#include "update/update.h"

#include "update/executable_swap.h"
#include "update/https_get.h"
#include "update/minisign.h"
#include "update/update_feed.h"

#include <filesystem>
#include <system_error>

namespace varnholt {

namespace {

// 1 MiB for the feed and, below, 256 MiB for a package.
constexpr std::size_t max_feed_bytes = 1 << 20;
constexpr std::size_t max_package_bytes = 256 << 20;
constexpr long no_content = 204;

bool is_success(long status) {
    return status >= 200 && status < 300;
}

Result<std::optional<UpdateRecord>> ask_feed(const UpdateSettings& settings) {
    auto response =
        https_get({.url = settings.endpoint, .ca_file = settings.ca_file, .max_bytes = max_feed_bytes});
    if (!response) {
        return fail(response.error());
    }
    // Must come before is_success, which accepts 204 too: the response would otherwise go on to
    // the feed reader as if it carried a JSON document.
    if (response->status == no_content) {
        return std::nullopt;
    }
    if (!is_success(response->status)) {
        return fail("update endpoint did not respond with a successful status code");
    }
    return read_update_feed(response->body, settings.current_version);
}

Result<void> install(const UpdateRecord& update, const UpdateSettings& settings) {
    // Resolved first, so that the rename replaces the real file rather than a link to it.
    std::error_code error;
    // The path must exist, since canonical reports an error for a missing file; the error_code
    // overload returns that error instead of throwing.
    const auto executable = std::filesystem::canonical(settings.executable_path, error);
    if (error) {
        return fail(os_error_text(error.value()));
    }
    // Parsed before the download, so an unusable key fails without fetching a package.
    const auto key = MinisignKey::parse(settings.pubkey_base64);
    if (!key) {
        return fail(key.error());
    }
    auto package =
        https_get({.url = update.url, .ca_file = settings.ca_file, .max_bytes = max_package_bytes});
    if (!package) {
        return fail(package.error());
    }
    if (!is_success(package->status)) {
        return fail("Download request failed with status: " + std::to_string(package->status));
    }
    // Has to stay ahead of replace_executable: the bytes checked here are the same buffer that is
    // installed below.
    if (auto verified = key->verify(update.signature, package->body); !verified) {
        return verified;
    }
    if (auto replaced = replace_executable(executable, package->body); !replaced) {
        return replaced;
    }
    return restart_as(executable);
}

} // namespace

void to_json(PageJson& out, const UpdateInfo& info) {
    out = {{"version", info.version},
           {"current", info.current},
           {"notes", info.notes ? PageJson(*info.notes) : PageJson(nullptr)}};
}

Result<std::optional<UpdateInfo>> update_check(UpdateState& state, const UpdateSettings& settings) {
    // A check forgets any earlier finding before it starts, so a failed check leaves nothing to install.
    if (auto cleared = state.remember(std::nullopt); !cleared) {
        return fail(cleared.error());
    }
    auto found = ask_feed(settings);
    // Stored before the outcome is examined: a failed request and a feed without a newer version
    // both store nothing, an offer stores its record. If storing fails, that error is returned
    // even when the request failed too.
    if (auto stored = state.remember(found ? *found : std::nullopt); !stored) {
        return fail(stored.error());
    }
    if (!found) {
        return fail("could not check for updates (" + found.error() + ")");
    }
    if (!*found) {
        return std::nullopt;
    }
    const UpdateRecord& update = **found;
    // The package url and signature are left out of the answer; the install reads them from the
    // stored record.
    return UpdateInfo{.version = update.version, .current = update.current, .notes = update.notes};
}

Result<void> update_install(UpdateState& state, const UpdateSettings& settings) {
    auto taken = state.take();
    if (!taken) {
        return fail(taken.error());
    }
    if (!*taken) {
        return fail("no update is waiting");
    }
    // The update was taken out of the slot, so a failed install forgets it: a new check must find it again.
    if (auto installed = install(**taken, settings); !installed) {
        return fail("the update could not be installed (" + installed.error() + ")");
    }
    return {};
}

} // namespace varnholt
