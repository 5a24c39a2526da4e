// libFuzzer target: the input decides every answer of the host to a mission of the tree (see
// sim/fuzz_host.h). A finding is a rule of the host broken, a script stopped, a mission that
// the host cannot end, or whatever the sanitizers report.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "sim/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const sortie::FuzzVerdict verdict = sortie::FuzzOneInput(std::span(data, size));
  if (!verdict.ok) {
    std::fprintf(stderr, "%.*s (debug %s): %s\n", static_cast<int>(verdict.module.size()),
                 verdict.module.data(), verdict.debug ? "on" : "off", verdict.problem.c_str());
    std::abort();
  }
  return 0;
}
