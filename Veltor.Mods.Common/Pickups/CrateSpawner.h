#pragma once

// Drops pickup crates during a match, from the world's own entity. Every
// SpawnInterval ticks (the first time after InitialDelay) it runs enough
// spawn passes to top the crates up to Minimum, and one more while there are
// fewer than Maximum (unless Minimum reaches Maximum). A pass picks a free
// cell of land (or, by WaterChance, of water) and a crate type by the
// configured shares, and at the end of the frame either places the crate
// there or sends the delivery entity in from beyond the map edge to drop it
// over the cell and fly on out of the map.
//
// Every draw comes from the world's shared generator, in a fixed order, so
// all participants drop the same crates. The crates' own component reports
// crates entering and leaving the world through IncrementCrates and
// DecrementCrates; the spawner never counts them itself.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Pickups/CrateSpawnerConfig.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Veltor::Common {

class CrateSpawner final : public Object, public CreatedListener, public TickingComponent {
public:
    static constexpr int32_t CellAttempts = 100;

    CrateSpawner(SimEntity& worldEntity, const CrateSpawnerConfig* config);

    const CrateSpawnerConfig& Config() const noexcept { return *config_; }
    bool Enabled() const noexcept { return enabled_; }
    int32_t CratesPresent() const noexcept { return cratesPresent_; }
    int32_t Countdown() const noexcept { return countdown_; }

    // Reads the match's value of the lobby checkbox.
    void Created(SimEntity& entity) override;
    void Tick(SimEntity& entity) override;

    void IncrementCrates() noexcept { ++cratesPresent_; }
    void DecrementCrates() noexcept { --cratesPresent_; }

    // A free cell of the water or the land terrain types, from at most
    // CellAttempts random cells; none when every draw failed.
    std::optional<PackedCell> ChooseDropCell(bool water) const;
    // The first type whose running sum of shares reaches a draw below the
    // total; empty when the walk finds none.
    std::string ChooseCrateType() const;
    // The index of the first share whose running sum reaches r (so r = 0
    // takes the first entry even when its share is 0); -1 when none does.
    static int32_t ShareIndex(std::span<const int32_t> shares, int32_t r) noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void SpawnPass();
    void Deliver(PackedCell cell, const std::string& crateType) const;

    SimEntity* worldEntity_;
    const CrateSpawnerConfig* config_;
    bool enabled_ = false;
    int32_t cratesPresent_ = 0;
    int32_t countdown_;
};

} // namespace Veltor::Common
