#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Negative while nobody counts.
thread_local int64_t counted = -1;
} // namespace

void* operator new(std::size_t size) {
    if (counted >= 0) counted += static_cast<int64_t>(size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// The non-throwing forms too (the standard library's temporary buffers use
// them), so that every form frees what its own allocator gave.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counted >= 0) counted += static_cast<int64_t>(size);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace Veltor::Common::Testing {

int64_t BytesAllocatedDuring(const std::function<void()>& run) {
    counted = 0;
    run();
    const int64_t bytes = counted;
    counted = -1;
    return bytes;
}

} // namespace Veltor::Common::Testing
