// Loaded into the program with LD_PRELOAD: every allocation that asks for a null pointer instead of
// an exception gets one, as if memory had run out. Other allocations are untouched.
#include <cstddef>
#include <new>

void* operator new(std::size_t /*size*/, const std::nothrow_t& /*tag*/) noexcept { return nullptr; }
