#pragma once

// A record of six values the library passes along whole: a number, a first
// reference, three 64-bit values and a second reference. Only the number
// is read by name; the rest travel unchanged.

#include <cstdint>
#include <utility>

namespace Veltor::Yarv2 {

template <class FirstRef, class SecondRef>
class StorageSixValueRecord {
public:
    StorageSixValueRecord(int32_t first, FirstRef second, int64_t third, int64_t fourth, int64_t fifth, SecondRef sixth)
        : first_(first), second_(std::move(second)), third_(third), fourth_(fourth), fifth_(fifth),
          sixth_(std::move(sixth)) {}

    int32_t First() const noexcept { return first_; }
    const FirstRef& Second() const noexcept { return second_; }
    int64_t Third() const noexcept { return third_; }
    int64_t Fourth() const noexcept { return fourth_; }
    int64_t Fifth() const noexcept { return fifth_; }
    const SecondRef& Sixth() const noexcept { return sixth_; }

    bool operator==(const StorageSixValueRecord&) const = default;

private:
    int32_t first_;
    FirstRef second_;
    int64_t third_;
    int64_t fourth_;
    int64_t fifth_;
    SecondRef sixth_;
};

} // namespace Veltor::Yarv2
