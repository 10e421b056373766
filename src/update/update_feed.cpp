/*
 * Turns the bytes of a feed into an update record, or into nothing when the offered version is not
 * above the running one. The version is judged first, and only a newer one leads on to the notes,
 * the date and the package fields. The package comes either from the entry for this platform or
 * from the top level of the feed. Faults in the feed come back as error results, so each field's
 * kind is tested before its value is read.
 */
#include "update/update_feed.h"

#include "update/semantic_version.h"

#include <nlohmann/json.hpp>

namespace varnholt {

namespace {

using nlohmann::json;

/// The text under `key`, nothing when the key is absent or null, an error when it holds anything else.
Result<std::optional<std::string>> optional_text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_string()) {
        return fail(std::string("the update feed's ") + key + " is not text");
    }
    return found->get<std::string>();
}

/// `url` and `signature` of a package entry, both non-empty text.
Result<void> read_package(const json& entry, UpdateRecord& record) {
    const auto url = entry.find("url");
    const auto signature = entry.find("signature");
    // The order of the tests matters: the iterator must not be read at end(), and get_ref throws
    // when the value is not a string.
    if (url == entry.end() || !url->is_string() || url->get_ref<const std::string&>().empty() ||
        signature == entry.end() || !signature->is_string() ||
        signature->get_ref<const std::string&>().empty()) {
        return fail("the update feed names no package url and signature");
    }
    record.url = url->get<std::string>();
    record.signature = signature->get<std::string>();
    return {};
}

} // namespace

Result<std::optional<UpdateRecord>> read_update_feed(std::span<const std::uint8_t> body,
                                                     std::string_view current_version) {
    // The last argument turns exceptions off, so malformed text gives a discarded value, tested
    // next, instead of throwing.
    const json feed = json::parse(body.begin(), body.end(), nullptr, false);
    if (feed.is_discarded()) {
        return fail("the update feed is not valid JSON");
    }
    if (!feed.is_object()) {
        return fail("the update feed is not a JSON object");
    }
    const auto version_field = feed.find("version");
    if (version_field == feed.end() || !version_field->is_string()) {
        return fail("the update feed names no version");
    }
    const auto offered = SemanticVersion::parse(version_field->get_ref<const std::string&>());
    if (!offered) {
        return fail(offered.error());
    }
    // The running version must parse as well; if it does not, the whole read fails even when the
    // feed is well formed.
    const auto running = SemanticVersion::parse(current_version);
    if (!running) {
        return fail(running.error());
    }
    // Build metadata does not count, so "1.2.0+5" offered to a running "1.2.0" is no update.
    // Returning here also means that wrong notes or a wrong date in such a feed go unreported.
    if (*offered <= *running) {
        return std::nullopt;
    }

    UpdateRecord record;
    record.version = version_field->get<std::string>();
    record.current = std::string(current_version);
    auto notes = optional_text(feed, "notes");
    if (!notes) {
        return fail(notes.error());
    }
    record.notes = std::move(*notes);
    // The publication date is not shown, but a feed with a date of the wrong kind is malformed.
    if (auto date = optional_text(feed, "pub_date"); !date) {
        return fail(date.error());
    }

    // The mere presence of `platforms` decides, even when it is null: a `url` and `signature` at
    // the top level are then not used as a fallback.
    const auto platforms = feed.find("platforms");
    if (platforms != feed.end()) {
        const auto entry = platforms->find(feed_platform); // end() for anything but an object
        if (entry == platforms->end() || !entry->is_object()) {
            return fail("the update feed offers no package for " + std::string(feed_platform));
        }
        if (auto package = read_package(*entry, record); !package) {
            return fail(package.error());
        }
    } else if (auto package = read_package(feed, record); !package) {
        return fail(package.error());
    }
    return record;
}

} // namespace varnholt
