#pragma once
// Counts heap allocations while counting is on: every operator new of the test program (the
// replacement lives in AllocationCounter.cpp and comes with any use of these functions), and
// allocations reported from elsewhere (SDL's allocator).

#include <cstddef>

namespace rollmaze {

void StartCountingAllocations();
// Stops counting; the allocations made since the start.
long StopCountingAllocations();
// Counts an allocation of `size` bytes made outside operator new; nothing while not counting.
void NoteAllocation(size_t size);
// The largest allocation noted since the last start.
size_t LargestNotedAllocation();

}  // namespace rollmaze
