#pragma once

// Processes as the tools' stale-file cleanup sees them: a file or folder named after the process
// that made it is stale once that process has stopped.

namespace sortie::util {

// Whether process `pid` is running, or may be: one of another user that this process may not
// signal counts as running. This process itself is running. (A leftover named after this
// process's own number comes from an earlier process that had the number; whether it is stale is
// the caller's question, answered by what this run has made so far.)
bool Running(long pid);

}  // namespace sortie::util
