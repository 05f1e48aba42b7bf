#pragma once

// The settings of an entity that gathers resources from map cells and
// unloads them at berth hosts of its kinds:
//
//     ResourceGatherer:
//         Resources: ore, gems
//         EmptyFlag: empty
//         UnloadDelay: 4
//         UnloadAmount: 1
//         FullLoadSpeed: 85
//
// Resources must name resource kinds of the rules' resource layers; an
// empty or unknown list fails the rules load.

#include "Veltor.Mods.Common/Transport/Gathering/BerthKinds.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ResourceGathererConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultKind = "Resources";
    static constexpr std::string_view DefaultCursor = "harvest";
    static constexpr std::string_view UnknownResourcesMessage = "A resource gatherer takes unknown resources: ";

    BerthKindSet GathererKinds{DefaultKind};
    std::vector<std::string> Resources;
    std::string EmptyFlag;
    std::string GatherFeedback;
    std::string GatherCursor{DefaultCursor};
    int32_t UnloadDelay = 4;
    int32_t UnloadAmount = 1;
    int32_t FullLoadSpeed = 85;
    bool GatherOnCreate = true;
    int32_t HostSearchRadius = 24;
    int32_t LocalSearchRadius = 12;
    // Read by the gathering loop, in order: the facing count a gatherer
    // works in (0: any facing), the ticks between two units taken, a third
    // value kept for the rules that set it, the idle wait between two
    // searches that found nothing, and the weight of a cell's detour from
    // the way between the entity and its host.
    std::vector<int32_t> GatherSettings{0, 4, 4, 25, 200};
    ArgbColor LineColour{0xFFDC143C};
    // Where an idle, empty gatherer standing on its host's cell goes.
    CellOffset MoveAwayOffset{0, 4};
    // Go on gathering while further actions are queued behind the loop.
    bool KeepGathering = false;
    // An entity type whose child spawners' first child types are handed to
    // an entity made from this one, when a relay of the rules asks for them;
    // empty: none.
    std::string RelayedType;

    ResourceGathererConfig();

    // The named GatherSettings (their defaults where the list is short).
    int32_t FacingCount() const { return GatherSetting(0, 0); }
    int32_t WorkWait() const { return GatherSetting(1, 4); }
    int32_t IdleWait() const { return GatherSetting(3, 25); }
    int32_t DetourWeight() const { return GatherSetting(4, 200); }
    int32_t GatherSetting(std::size_t index, int32_t fallback) const {
        return index < GatherSettings.size() ? GatherSettings[index] : fallback;
    }

    // ContentError for an empty list or for names not among knownTypes
    // (listed joined by ", ").
    void CheckResources(const std::vector<std::string>& knownTypes) const;
    // The kinds of every resource layer configuration of the rules' world.
    static std::vector<std::string> KnownResourceTypes(const RuleSet& rules);
    // ContentError naming the entity type when RelayedType is set and names
    // no entity type of the rules.
    void CheckRelayedType(const RuleSet& rules, std::string_view entityType) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
