#pragma once

#include <cstddef>

// Writing bytes to a descriptor whole: what whole-or-nothing output writes its files with.

namespace sortie::util {

// Writes all `size` bytes at `data` to descriptor `fd`, again after a short write or an
// interrupted one. 0 when every byte is written, else the errno of the write that failed.
int WriteAll(int fd, const char* data, std::size_t size) noexcept;

}  // namespace sortie::util
