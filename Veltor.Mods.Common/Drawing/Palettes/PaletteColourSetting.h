#pragma once

// The colour setting that setting-driven palettes follow: the player's
// colour of the user settings. It starts as the colour the settings hold
// (the player settings' default before they are made); whatever changes the
// player's colour calls Set, and the palettes hear of it through Changed.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Event.h"

#include <atomic>
#include <cstdint>

namespace Veltor::Common {

class PaletteColourSetting {
public:
    // The one setting of the process.
    static PaletteColourSetting& Shared();

    explicit PaletteColourSetting(ArgbColor initial) noexcept : value_(initial.Argb) {}
    PaletteColourSetting(const PaletteColourSetting&) = delete;
    PaletteColourSetting& operator=(const PaletteColourSetting&) = delete;

    ArgbColor Value() const noexcept { return ArgbColor(value_.load(std::memory_order_acquire)); }
    // Stores the colour and raises Changed with it.
    void Set(ArgbColor colour);
    Event<ArgbColor>& Changed() noexcept { return changed_; }

private:
    std::atomic<uint32_t> value_;
    Event<ArgbColor> changed_;
};

} // namespace Veltor::Common
