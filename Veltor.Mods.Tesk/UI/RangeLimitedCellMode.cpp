/*
 * Lets the player aim an ability at a cell and judges whether an enabled provider is near enough.
 * The cursor and the click's command go through the same distance test, so they agree as long as
 * the providers stay as they are. Tick closes the mode when its entity or timer no longer serves.
 * The command and the circles carry their own copy of the provider list, but the pointers in it
 * still refer to the live abilities.
 */
#include "Veltor.Mods.Tesk/UI/RangeLimitedCellMode.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/World/AimingSupport.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/CellReachRanges.h"
#include "Veltor.Mods.Tesk/Drawing/GeneratedItemProducer.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ProviderCircleConfig.h"

#include <memory>

namespace Veltor::Tesk {

namespace {

// The target is worked out once, then the providers are tried in order up to the first that
// reaches. An empty list gives false, and a missing provider raises the error just when the walk
// gets to it before a hit.
bool AnyProviderReaches(const std::vector<Common::ChargedAbility*>& providers, WorldLength reach, const GridMap& map,
                        PackedCell cell) {
    RangeLimitedCellMode::ReachClosure closure;
    closure.Target = map.CellCentre(cell);
    // Widened before the multiplication: a reach of 50,000 squares to 2,500,000,000, which does
    // not fit in 32 bits.
    closure.RangeSquared = static_cast<int64_t>(reach.Length) * reach.Length;
    for (const Common::ChargedAbility* provider : providers) {
        if (provider == nullptr) throw NullReferenceError("A range-limited cell pick has a missing provider.");
        if (RangeLimitedCellMode::ProviderReaches(closure, *provider)) return true;
    }
    return false;
}

} // namespace

RangeLimitedCellMode::RangeLimitedCellMode(Common::ChargeTimerManager& timers,
                                           std::vector<Common::ChargedAbility*> providers, std::string timerKey,
                                           const CellReachRanges& ability, int32_t commandButton)
    : timers_(&timers), providers_(std::move(providers)), timerKey_(std::move(timerKey)), ability_(&ability),
      commandButton_(commandButton) {
    HoldEntity(timers.Entity());
    // Walks the member, as the parameter has been moved from. A null provider is passed over here
    // and raises its error later, in the reach test or the circles.
    for (const Common::ChargedAbility* provider : providers_)
        if (provider != nullptr) HoldEntity(provider->Entity());
}

bool RangeLimitedCellMode::ProviderIsEnabled(const Common::ChargedAbility& provider) noexcept {
    return !provider.IsDisabled();
}

// Compares squares, so no root is needed, and height counts too. With a reach of 1000, offsets
// 600, 800, 0 give 1,000,000, which is not below 1,000,000 and fails; 600, 799, 0 give 998,401 and
// pass.
bool RangeLimitedCellMode::ProviderReaches(const ReachClosure& closure, const Common::ChargedAbility& provider) {
    if (!ProviderIsEnabled(provider)) return false;
    const Int3Position at = provider.Entity().CenterPosition();
    // The casts come before the subtraction, so the difference of two far coordinates cannot
    // overflow 32 bits.
    const int64_t dx = static_cast<int64_t>(at.X) - closure.Target.X;
    const int64_t dy = static_cast<int64_t>(at.Y) - closure.Target.Y;
    const int64_t dz = static_cast<int64_t>(at.Z) - closure.Target.Z;
    return dx * dx + dy * dy + dz * dz < closure.RangeSquared;
}

bool RangeLimitedCellMode::Reaches(const SimulationWorld& world, PackedCell cell) const {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("A range-limited cell pick in a world without a map.");
    return AnyProviderReaches(providers_, ability_->ReachRange(), *map, cell);
}

Generator<CommandRecord> RangeLimitedCellMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                     const PointerInput& input) {
    // Pointer moves and scrolls leave here, before any command that would end the mode is made.
    if (!Common::IsPointerButtonEvent(input)) return Common::NoAimedCommands();
    // Copies: the mode is gone once the command has ended it.
    auto accepts = [chosen = ButtonOf(input) == commandButton_, providers = providers_,
                    reach = ability_->ReachRange()](SimulationWorld& w, PackedCell at) {
        // The button was compared when the lambda was made; distance and the providers' enabled
        // state are judged when it is called.
        return chosen && AnyProviderReaches(providers, reach, *w.Map(), at);
    };
    // The command is handed shared ownership of the timers' entity, not a bare reference.
    return Common::AimedCellCommand(world, cell, timerKey_, timers_->Entity().shared_from_this(), std::move(accepts));
}

std::optional<std::string> RangeLimitedCellMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                          const PointerInput&) {
    // The first provider's configuration supplies both cursors for the whole group.
    if (providers_.empty() || providers_.front() == nullptr) return std::nullopt;
    const Common::ChargedAbilityConfig& look = providers_.front()->Config();
    const GridMap* map = world.Map();
    // The order matters: Reaches throws without a map, and the cell centre is asked for just when
    // the map contains the cell.
    const bool open = map != nullptr && map->Contains(cell) && Reaches(world, cell);
    return open ? look.TargetCursor : look.BlockedTargetCursor;
}

void RangeLimitedCellMode::Tick(SimulationWorld& world) {
    // Once the entity is lost, the short circuit keeps the timer manager from being asked.
    if (LostItsEntity() || !Common::AimingTimerReady(*timers_, timerKey_)) CancelWorldInputMode(world);
}

Generator<RenderablePtr> RangeLimitedCellMode::AnnotationItems() const { return ProviderCircles(providers_, ability_); }

std::shared_ptr<Common::DrawItemProducer> RangeLimitedCellMode::Annotations(SimulationWorld&) const {
    // Captures copies of the members instead of this, so the producer can be walked after the mode
    // is gone.
    return std::make_shared<GeneratedItemProducer>(
        [providers = providers_, ability = ability_] { return ProviderCircles(providers, ability); });
}

// A static coroutine with its list taken by value: the list is copied into the coroutine's frame
// and stays valid between yields, whatever becomes of the caller.
Generator<RenderablePtr> RangeLimitedCellMode::ProviderCircles(std::vector<Common::ChargedAbility*> providers,
                                                               const CellReachRanges* ability) {
    if (providers.empty()) co_return;
    const auto* look = dynamic_cast<const ProviderCircleConfig*>(&providers.front()->Config());
    if (look == nullptr) co_return;
    const int32_t second = ability->SecondRange().Length;
    const int32_t reach = ability->ReachRange().Length;
    for (const Common::ChargedAbility* provider : providers) {
        if (provider == nullptr) throw NullReferenceError("A range-limited cell pick has a missing provider.");
        // Read as the walk gets to each provider, so the circles follow the same enabled test as
        // the reach.
        if (!ProviderIsEnabled(*provider)) continue;
        const Int3Position centre = provider->Entity().CenterPosition();
        RenderablePtr outer = std::make_shared<Common::RangeCircleItem>(
            centre, second, 0, look->ProviderCircleColour, look->ProviderCircleWidth, look->ProviderCircleBorderColour,
            look->ProviderCircleBorderWidth);
        co_yield outer;
        RenderablePtr inner = std::make_shared<Common::RangeCircleItem>(
            centre, reach, 0, look->ProviderCircleColour, look->ProviderCircleWidth, look->ProviderCircleBorderColour,
            look->ProviderCircleBorderWidth);
        co_yield inner;
    }
}

const TypeInfo& RangeLimitedCellMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RangeLimitedCellMode>("RangeLimitedCellMode").Base<Common::CommandInputMode>();
    return info;
}

} // namespace Veltor::Tesk
