#pragma once

// The sound sets of a world's map rules: what interface and notification
// sounds of the world play from. None for a world without a map, rules or
// sound sets. (Defined with SimulationWorld.)

namespace Veltor {

class SimulationWorld;
struct SoundSetTables;

const SoundSetTables* WorldSoundTables(const SimulationWorld& world) noexcept;

} // namespace Veltor
