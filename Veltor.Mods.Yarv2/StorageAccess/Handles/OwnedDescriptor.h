#pragma once

// The one owner of an open file or directory descriptor: it closes the
// descriptor when it goes, and moves but never copies, so no path through
// the storage code can leave a descriptor open or close one twice.

#include <utility>

namespace Veltor::Yarv2 {

class OwnedDescriptor {
public:
    OwnedDescriptor() noexcept = default;
    explicit OwnedDescriptor(int descriptor) noexcept : descriptor_(descriptor) {}
    OwnedDescriptor(OwnedDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept {
        if (this != &other) {
            Reset();
            descriptor_ = std::exchange(other.descriptor_, -1);
        }
        return *this;
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    ~OwnedDescriptor() { Reset(); }

    int Get() const noexcept { return descriptor_; }
    bool IsOpen() const noexcept { return descriptor_ >= 0; }
    // Hands the descriptor over; this owner is empty afterwards.
    int Release() noexcept { return std::exchange(descriptor_, -1); }
    void Reset() noexcept;

private:
    int descriptor_ = -1;
};

} // namespace Veltor::Yarv2
