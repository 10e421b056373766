#pragma once
// The update found by the last check, waiting to be installed.

#include "lib/result.h"

#include <mutex>
#include <optional>
#include <string>

namespace varnholt {

/// An offered update as the feed described it, with what the install needs to fetch and verify the package.
struct UpdateRecord {
    std::string version;              // the offered version
    std::string current;              // the running version it was compared with
    std::optional<std::string> notes; // release notes, when the feed has them
    std::string url;                  // the package
    std::string signature;            // base64 of the package's minisign signature file
};

/// One slot behind one lock. The lock is held only to put a record in or take it out, never across the
/// network, so a check and an install can run side by side.
class UpdateState {
  public:
    /// Replaces whatever was remembered with `record` (nothing clears the slot).
    Result<void> remember(std::optional<UpdateRecord> record);
    /// Takes the remembered update out, leaving the slot empty.
    Result<std::optional<UpdateRecord>> take();

  private:
    std::mutex mutex_;
    std::optional<UpdateRecord> found_;
};

} // namespace varnholt
