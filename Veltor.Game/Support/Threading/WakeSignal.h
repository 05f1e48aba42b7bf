#pragma once

// A signal that a thread waiting in poll(2) can include with its other
// descriptors: Signal from any thread makes the descriptor readable until
// the waiting thread clears it.

namespace Veltor {

class WakeSignal {
public:
    // IoError carrying errno when the system has no descriptor left.
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    // Never blocks; signals made before Clear count as one.
    void Signal() noexcept;
    void Clear() noexcept;
    int Descriptor() const noexcept { return descriptor_; }

private:
    int descriptor_ = -1;
};

} // namespace Veltor
