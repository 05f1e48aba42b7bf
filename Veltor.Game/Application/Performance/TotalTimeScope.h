#pragma once

// Adds the milliseconds from its creation to its end to the current total of
// a performance series of the shared PerfSeriesRegistry. Game thread only,
// like the registry. Move-only; the name must outlive the scope.

#include <cstdint>
#include <string_view>
#include <utility>

namespace Veltor {

class TotalTimeScope {
public:
    explicit TotalTimeScope(std::string_view measureName);
    ~TotalTimeScope() { Dispose(); }
    TotalTimeScope(TotalTimeScope&& other) noexcept
        : measureName_(other.measureName_), start_(other.start_), done_(std::exchange(other.done_, true)) {}
    TotalTimeScope& operator=(TotalTimeScope&&) = delete;
    TotalTimeScope(const TotalTimeScope&) = delete;
    TotalTimeScope& operator=(const TotalTimeScope&) = delete;

    // Adds the time once; later calls do nothing.
    void Dispose();

private:
    std::string_view measureName_;
    int64_t start_;
    bool done_ = false;
};

} // namespace Veltor
