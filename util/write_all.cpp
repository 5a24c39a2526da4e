/*
 * Repeats write() from the first unwritten byte until none remain or an error other than an
 * interruption stops it.
 */
#include "util/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace sortie::util {

int WriteAll(int fd, const char* data, std::size_t size) noexcept {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace sortie::util
