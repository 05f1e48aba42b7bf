#pragma once

// The performance series of the process, by name. The millisecond timers
// add their elapsed time to the current total of their name, and once per
// tick TickAll turns every current total into a sample. Series are created
// on first use, each with the next of 14 display colours, and kept for the
// life of the registry; they are listed in the order they were created.
//
// No locking: the registry is used from the game thread only.

#include "Veltor.Game/Application/Performance/SampleHistory.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class PerfSeriesRegistry {
public:
    static constexpr std::array<ArgbColor, 14> Colours = {
        ArgbColor(0xFFFF0000), ArgbColor(0xFF008000), ArgbColor(0xFFFFA500), ArgbColor(0xFFFFFF00),
        ArgbColor(0xFFFF00FF), ArgbColor(0xFF00FF00), ArgbColor(0xFF00FFFF), ArgbColor(0xFF0000FF),
        ArgbColor(0xFFFFFFFF), ArgbColor(0xFF008080), ArgbColor(0xFFFFC0CB), ArgbColor(0xFF9370DB),
        ArgbColor(0xFF808000), ArgbColor(0xFF6495ED)};

    // The registry the engine's timers use.
    static PerfSeriesRegistry& Shared();

    PerfSeriesRegistry() = default;
    PerfSeriesRegistry(const PerfSeriesRegistry&) = delete;
    PerfSeriesRegistry& operator=(const PerfSeriesRegistry&) = delete;

    // The series of a name, created on first use. The reference stays valid
    // for the life of the registry.
    SampleHistory& Get(std::string_view name);
    void AddToPerfTotal(std::string_view name, double value) { Get(name).Val += value; }

    // Ticks every series whose AutoTick is set.
    void TickAll();
    // Resets every series, then raises Reset.
    void ResetAll();
    // What shows the series' figures starts its own measuring over.
    Event<>& Reset() noexcept { return reset_; }

    const OrderedMap<std::string, std::unique_ptr<SampleHistory>>& Items() const noexcept { return items_; }
    int32_t NextColour() const noexcept { return nextColour_; }

private:
    OrderedMap<std::string, std::unique_ptr<SampleHistory>> items_;
    int32_t nextColour_ = 0;
    Event<> reset_;
};

// Adds to the current total of a series of the shared registry.
inline void AddToPerfTotal(std::string_view name, double value) {
    PerfSeriesRegistry::Shared().AddToPerfTotal(name, value);
}

} // namespace Veltor
