#pragma once
// The process from start to end: start-up in a fixed order, the event loop, and the ways the process ends.

namespace varnholt {

/// Builds the application and runs its event loop. Does not return: the process ends with status 0 when the
/// window labelled "main" is destroyed, and with status 101 and a line on standard error when start-up
/// fails.
[[noreturn]] void run();

} // namespace varnholt
