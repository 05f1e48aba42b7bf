#pragma once

// A pickup effect that copies its collector: at the end of the frame, up
// to MaxDuplicates units of the collector's type (and no more than
// MaxDuplicateValue buys of the type's value, when both are positive) are
// made on free cells within SearchRadius cells of it, in a random order of
// those cells, for Owner or else the collector's owner. Drawn only for a
// mobile collector of a listed type, of a listed faction when factions are
// listed, whose owner fights and that has room beside it.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class DuplicateCollectorEffectConfig final : public PickupEffectConfig {
public:
    TargetTypeSet ValidCollectorTypes{std::vector<std::string>{"Infantry", "Vehicle"}};
    std::set<std::string> AllowedFactions;
    // A participant's internal name; the collector's owner when not set.
    std::optional<std::string> Owner;
    int32_t MaxDuplicates = 2;
    int32_t MaxDuplicateValue = -1;
    int32_t SearchRadius = 4;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class DuplicateCollectorEffect final : public PickupEffect {
public:
    DuplicateCollectorEffect(EntityInitContext& context, const DuplicateCollectorEffectConfig& config)
        : PickupEffect(context, config), config_(&config) {}

    bool CanDuplicate(const SimEntity& collector) const;
    // How many copies the candidates allow: at most MaxDuplicates, and with
    // a MaxDuplicateValue of 1 or more and a positive type value, at most
    // that many buys of the value.
    static int32_t DuplicateCount(int32_t candidates, int32_t maxDuplicates, int32_t maxValue, int32_t typeValue);
    // The cells around the collector, nearest first, its mover may enter;
    // reachable from its cell where the world answers that.
    std::vector<PackedCell> CandidateCells(const SimEntity& collector) const;

    int32_t ShareFor(SimEntity& collector) override;
    void Activate(SimEntity& collector) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const DuplicateCollectorEffectConfig* config_;
};

} // namespace Veltor::Common
