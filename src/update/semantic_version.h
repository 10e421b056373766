#pragma once
// Semantic versions (MAJOR.MINOR.PATCH[-pre-release][+build]) and their precedence.

#include "lib/result.h"

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt {

class SemanticVersion {
  public:
    /// Parses `text` strictly: three numeric parts without leading zeros, dot-separated pre-release
    /// identifiers of [0-9A-Za-z-] (numeric ones without leading zeros), optional build metadata.
    static Result<SemanticVersion> parse(std::string_view text);

    /// Precedence: the numeric parts, then a version with a pre-release sorts before the same version
    /// without one, then the pre-release identifiers one by one (numeric below alphanumeric, numbers by
    /// value, text by bytes, a shorter list first when all shared identifiers are equal). Build metadata
    /// takes no part.
    friend std::strong_ordering operator<=>(const SemanticVersion& a, const SemanticVersion& b);
    friend bool operator==(const SemanticVersion& a, const SemanticVersion& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }

  private:
    // Numbers stay text (without leading zeros) so that any length compares correctly: longer is greater,
    // equal lengths compare by bytes.
    std::string major_, minor_, patch_;
    std::vector<std::string> pre_release_;
};

} // namespace varnholt
