#pragma once

// Counts the bytes that operator new hands out on this thread while a
// function runs (the test binary replaces the global operator new).

#include <cstdint>
#include <functional>

namespace Veltor::Common::Testing {

int64_t BytesAllocatedDuring(const std::function<void()>& run);

} // namespace Veltor::Common::Testing
