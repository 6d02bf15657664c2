#pragma once
#include <cstdint>

// The system's double-click interval in ticks of 1/60 second.
uint32_t GetDblTime();
