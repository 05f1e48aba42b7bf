#pragma once

// Relays the move command behind the footprint action (and cancels the
// entity's actions on the stop command). MovementClassName names the
// world's movement class whose terrain rules choose the move pointer and
// whose unexplored-cell flag lets the entity aim into the unknown;
// TerrainCursors gives some terrain types a pointer of their own.

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintRelayConfig.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class TerrainMovementRulesConfig;

class MoveRelayConfig final : public FootprintRelayConfig {
public:
    static constexpr std::string_view DefaultTargetCursor = "move";
    static constexpr std::string_view DefaultBlockedTargetCursor = "move-blocked";

    MoveRelayConfig();

    std::string MovementClassName;
    OrderedMap<std::string, std::string> TerrainCursors;
    // Resolved when the rules are loaded.
    const TerrainMovementRulesConfig* MovementClass = nullptr;

    // ContentError naming MovementClassName when none or several of the
    // classes carry that name; then evaluates the default condition.
    void ResolveMovementClass(std::span<const TerrainMovementRulesConfig* const> movementClasses);
    // Resolves among the world descriptor's movement classes.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // The class lets the entity aim at cells its owner has not explored.
    bool AllowsUnexplored() const noexcept;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
