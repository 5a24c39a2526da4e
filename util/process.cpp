/*
 * Probes a process number with signal 0, which checks that it exists but delivers nothing.
 */
#include "util/process.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace sortie::util {

bool Running(long pid) {
  if (pid <= 0) return false;
  if (pid == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace sortie::util
