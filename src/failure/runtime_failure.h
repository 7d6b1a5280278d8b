#pragma once

// Raises the reusable EOutOfMemory failure when memory runs out. Never returns.
[[noreturn]] void RaiseOutOfMemory();
