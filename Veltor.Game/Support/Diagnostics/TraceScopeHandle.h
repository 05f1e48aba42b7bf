#pragma once

// An open scope of a TraceEventRing. Disposing it (or destroying it) ends
// the scope once. A handle with id 0 stands for a scope that was not opened
// (tracing off, or the ring busy): its annotations and its end do nothing.
// Move-only; end it on any thread.

#include <cstdint>
#include <utility>

namespace Veltor {

class TraceEventRing;

class TraceScopeHandle {
public:
    TraceScopeHandle() = default;
    TraceScopeHandle(TraceEventRing* ring, int64_t id) : ring_(ring), id_(id) {}
    ~TraceScopeHandle() { Dispose(); }
    TraceScopeHandle(TraceScopeHandle&& other) noexcept
        : ring_(std::exchange(other.ring_, nullptr)), id_(std::exchange(other.id_, 0)),
          disposed_(std::exchange(other.disposed_, true)) {}
    TraceScopeHandle& operator=(TraceScopeHandle&& other) noexcept {
        if (this != &other) {
            Dispose();
            ring_ = std::exchange(other.ring_, nullptr);
            id_ = std::exchange(other.id_, 0);
            disposed_ = std::exchange(other.disposed_, true);
        }
        return *this;
    }
    TraceScopeHandle(const TraceScopeHandle&) = delete;
    TraceScopeHandle& operator=(const TraceScopeHandle&) = delete;

    // Records two values on the open scope.
    void Annotate(int64_t first, int64_t second);
    // The first call ends the scope; later calls do nothing.
    void Dispose() noexcept;

    int64_t Id() const noexcept { return id_; }

private:
    TraceEventRing* ring_ = nullptr;
    int64_t id_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor
