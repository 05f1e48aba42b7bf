#pragma once

// The world batch's mode parameters (a switch and two values the sprite
// shader reads), handed to the batch renderer only after one of them was
// set. Setting a value marks the settings changed even when the value is
// the same.

namespace Veltor {

class WorldRenderModeSettings {
public:
    bool Dirty() const noexcept { return dirty_; }
    bool Enabled() const noexcept { return enabled_; }
    float First() const noexcept { return first_; }
    float Second() const noexcept { return second_; }

    void SetEnabled(bool enabled) noexcept { enabled_ = enabled, dirty_ = true; }
    void SetFirst(float first) noexcept { first_ = first, dirty_ = true; }
    void SetSecond(float second) noexcept { second_ = second, dirty_ = true; }

    // When changed since the last call: sends the three values to the world
    // batch of the batch renderer in the static slot (NullReferenceError
    // when it is empty) and clears Dirty.
    void Apply();

private:
    bool dirty_ = true;
    bool enabled_ = false;
    float first_ = 1.0f;
    float second_ = 0.0f;
};

} // namespace Veltor
