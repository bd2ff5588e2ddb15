#pragma once
// Counts every operator new of the process. Only the programs built with alloc_count.cpp have it
// (it replaces the global operators).

namespace bench {

/// Heap allocations (operator new, any form) since the program started.
long long Allocations();

}  // namespace bench
