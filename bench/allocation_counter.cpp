/*
 * Counts each call of the replaced global operator new, so callers measure a stretch of work as
 * the difference of two HeapAllocations readings.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t bytes) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, so zero bytes ask for one; null then means failure.
  if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace sortie::bench {

long HeapAllocations() {
  return allocations.load(std::memory_order_relaxed);
}

}  // namespace sortie::bench
