#pragma once

// A section of a span (a bridge-like row of entities over impassable
// ground). The section shows a tile template over its footprint instead of a
// sprite: the intact one, the damaged one below half health, or one of the
// down templates, chosen by the neighbours when UsesNeighbourTemplates is
// set. Sections link to the sections at the two offsets and repair or
// demolish one after another, ChainDelay ticks apart.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {

// One template of a section with the health percent it stands for.
struct SpanTemplateEntry {
    uint16_t TemplateId = 0;
    uint16_t Reserved = 0;
    int32_t HealthPercent = 0;
    friend bool operator==(const SpanTemplateEntry&, const SpanTemplateEntry&) = default;
};

class SpanSectionConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    using WeaponTable = OrderedMap<std::string, std::shared_ptr<const WeaponDefinition>>;

    // Section types whose death makes a neighbour count as down.
    std::vector<std::string> NeighbourTypes{"span", "span.end"};
    std::optional<CellOffset> FirstNeighbourOffset;
    std::optional<CellOffset> SecondNeighbourOffset;
    std::string DemolishWeaponName = "span.demolish";
    // Fired at a demolished section; resolved when the rules are loaded.
    std::shared_ptr<const WeaponDefinition> DemolishWeapon;
    DamageKindSet DemolishDamageKinds;
    bool UsesNeighbourTemplates = false;
    int32_t ChainDelay = 20;
    uint16_t Template = 0;
    uint16_t DamagedTemplate = 0;
    uint16_t DestroyedTemplate = 0;
    uint16_t DestroyedFirstTemplate = 0;
    uint16_t DestroyedSecondTemplate = 0;
    uint16_t DestroyedBothTemplate = 0;

    // The configured templates (id 0 left out) in field order: the intact
    // one with 100, the damaged one with 49, the down ones with 0.
    std::vector<SpanTemplateEntry> TemplateEntries() const;
    bool IsNeighbourType(const std::string& typeName) const;
    // ContentError when DemolishWeaponName is empty or names no weapon.
    void ResolveWeapon(const WeaponTable& weapons);
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
