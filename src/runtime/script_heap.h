#pragma once
// How the pages' script engine collects its garbage: how much it lets pile up, and with how many threads.

namespace varnholt {

/// Tells JavaScriptCore, in the host and in the web processes it starts (they read it as they start), to
/// collect once its heap is 30% larger than what the last collection kept and 8 MB at the least, on
/// every computer alike, marking with two threads. Call it before GTK starts. A value the user set stands.
void collect_script_garbage_early();

} // namespace varnholt
