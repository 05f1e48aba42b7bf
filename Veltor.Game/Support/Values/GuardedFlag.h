#pragma once

// A flag that Raise sets unless its guard is up; ForceRaise sets it anyway.

namespace Veltor {

class GuardedFlag {
public:
    bool Value() const noexcept { return value_; }
    void SetValue(bool value) noexcept { value_ = value; }
    bool Guard() const noexcept { return guard_; }
    void SetGuard(bool guard) noexcept { guard_ = guard; }

    void Raise() noexcept {
        if (!guard_) value_ = true;
    }
    void ForceRaise() noexcept { value_ = true; }

private:
    bool guard_ = false;
    bool value_ = false;
};

} // namespace Veltor
