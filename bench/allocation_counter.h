// Heap allocations of the benchmark binary, counted by its replacement of operator new.
#pragma once

namespace sortie::bench {

long HeapAllocations();

}  // namespace sortie::bench
