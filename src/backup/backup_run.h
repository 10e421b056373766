#pragma once
// For tests only: the previous-copy happens once per run, and a test that wants a fresh run starts one here.

namespace varnholt::backup {

/// Makes the next backup write behave as the first of a new run.
void begin_new_run();

} // namespace varnholt::backup
