/*
 * Finds, creates, ticks and resets the named series, which one ordered map owns through unique
 * pointers.
 */
#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"

namespace Veltor {

PerfSeriesRegistry& PerfSeriesRegistry::Shared() {
    static PerfSeriesRegistry registry;
    return registry;
}

SampleHistory& PerfSeriesRegistry::Get(std::string_view name) {
    if (auto* found = items_.Find(name)) return **found;
    ArgbColor colour = Colours[static_cast<std::size_t>(nextColour_)];
    // Index 13 is followed by 0, so the fifteenth series gets the first one's colour again.
    nextColour_ = nextColour_ + 1 == static_cast<int32_t>(Colours.size()) ? 0 : nextColour_ + 1;
    return *items_.Add(std::string(name), std::make_unique<SampleHistory>(std::string(name), colour));
}

void PerfSeriesRegistry::TickAll() {
    for (const auto& [name, series] : items_)
        if (series->AutoTick) series->Tick();
}

void PerfSeriesRegistry::ResetAll() {
    // All series are cleared before the event is raised, so handlers find them already reset.
    for (const auto& [name, series] : items_) series->Reset();
    reset_.Raise();
}

} // namespace Veltor
