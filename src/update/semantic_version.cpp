/*
 * Turns version text into checked parts and orders two versions by precedence. Parsing peels off
 * the build metadata, then the pre-release, and splits what is left into the three numbers,
 * failing at the first piece that breaks the grammar. Build metadata is checked but not kept, so
 * the comparison cannot see it. The comparison relies on parsing having refused leading zeros,
 * because numbers stay text and their length decides first.
 */
#include "update/semantic_version.h"

#include "lib/ascii.h"

#include <algorithm>

namespace varnholt {

namespace {

bool is_numeric(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, is_ascii_digit);
}

bool is_identifier_char(char c) {
    return is_ascii_digit(c) || is_ascii_alpha(c) || c == '-';
}

/// Splits at every dot; an empty text gives one empty piece.
std::vector<std::string_view> split_dots(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        // After the last dot, `dot` is npos and the count `npos - start` is no less than what
        // remains, so substr clamps it: "1.2.3" ends with the piece "3".
        pieces.push_back(text.substr(start, dot - start));
        if (dot == std::string_view::npos) {
            return pieces;
        }
        start = dot + 1;
    }
}

// Needs digits without leading zeros: "10" is above "9" by length alone, but "09" would be too.
std::strong_ordering compare_numbers(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return a.size() <=> b.size();
    }
    return a.compare(b) <=> 0;
}

std::strong_ordering compare_identifiers(std::string_view a, std::string_view b) {
    const bool a_numeric = is_numeric(a);
    const bool b_numeric = is_numeric(b);
    if (a_numeric && b_numeric) {
        return compare_numbers(a, b);
    }
    if (a_numeric != b_numeric) {
        return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return a.compare(b) <=> 0;
}

} // namespace

Result<SemanticVersion> SemanticVersion::parse(std::string_view text) {
    const auto invalid = [&] { return fail("\"" + std::string(text) + "\" is not a semantic version"); };

    std::string_view rest = text;
    // The build part is cut first because it may hold dashes: in "1.0.0+a-b" an earlier search for
    // a dash would take "b" for a pre-release.
    if (const std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
        const auto build = split_dots(rest.substr(plus + 1));
        const auto bad = [](std::string_view id) {
            return id.empty() || !std::ranges::all_of(id, is_identifier_char);
        };
        if (std::ranges::any_of(build, bad)) {
            return invalid();
        }
        rest = rest.substr(0, plus);
    }

    SemanticVersion version;
    // Only the first dash separates; later ones belong to the identifiers, so "1.0.0-rc-1.2" gives
    // "rc-1" and "2".
    if (const std::size_t dash = rest.find('-'); dash != std::string_view::npos) {
        for (std::string_view id : split_dots(rest.substr(dash + 1))) {
            // "0" passes and "01" is refused, while "01a" passes because it is not numeric.
            const bool leading_zero = is_numeric(id) && id.size() > 1 && id[0] == '0';
            if (id.empty() || leading_zero || !std::ranges::all_of(id, is_identifier_char)) {
                return invalid();
            }
            version.pre_release_.emplace_back(id);
        }
        rest = rest.substr(0, dash);
    }

    const auto core = split_dots(rest);
    if (core.size() != 3) {
        return invalid();
    }
    // "1..3" also splits into three pieces; is_numeric refuses the empty one here.
    for (std::string_view part : core) {
        if (!is_numeric(part) || (part.size() > 1 && part[0] == '0')) {
            return invalid();
        }
    }
    version.major_ = core[0];
    version.minor_ = core[1];
    version.patch_ = core[2];
    return version;
}

std::strong_ordering operator<=>(const SemanticVersion& a, const SemanticVersion& b) {
    for (auto part : {&SemanticVersion::major_, &SemanticVersion::minor_, &SemanticVersion::patch_}) {
        if (const auto order = compare_numbers(a.*part, b.*part); order != 0) {
            return order;
        }
    }
    if (a.pre_release_.empty() || b.pre_release_.empty()) {
        // Only the one with a pre-release (if either has one) sorts lower.
        return a.pre_release_.empty() <=> b.pre_release_.empty();
    }
    const std::size_t shared = std::min(a.pre_release_.size(), b.pre_release_.size());
    for (std::size_t i = 0; i < shared; ++i) {
        if (const auto order = compare_identifiers(a.pre_release_[i], b.pre_release_[i]); order != 0) {
            return order;
        }
    }
    return a.pre_release_.size() <=> b.pre_release_.size();
}

} // namespace varnholt
