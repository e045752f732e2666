// Counts the calls of the global operator new between a start and a stop, to show that a code path
// allocates nothing. AllocationCounter.cpp replaces the global allocation functions, so a program
// that uses this header adds that file to its own sources (replacements cannot live in a header).
#pragma once

namespace testsupport {

// Starts counting allocations from zero.
void startCountingAllocations();
// Stops counting and returns the allocations made since the start.
long stopCountingAllocations();

}  // namespace testsupport
