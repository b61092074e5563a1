// Counts the heap allocations of this program: the benchmark replaces the global operator new,
// so every `new`, container growth and string copy past the small-string buffer is seen.
#pragma once

#include <cstdint>

namespace dw {

// Allocations made so far by any thread.
std::uint64_t heapAllocations();

}  // namespace dw
