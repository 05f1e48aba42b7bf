#pragma once

// The active side of a link: a flyer that reserves another entity (through
// its StagedFlagComponent), carries it at an offset and sets it down. While
// something is linked the carrier holds a flag (and one more per carried
// kind), draws the carried entity through its previews and lands where the
// carried entity may stand. The link is cleaned up when the carried entity
// dies, when the carrier is killed (the carried entity dies with it, at the
// carrier's cell) and when the carrier is destroyed (so is the carried one).

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/DrawingCache.h"
#include "Veltor.Mods.Common/Interfaces/KilledListener.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/LinkedPreviewSource.h"
#include "Veltor.Mods.Common/Movement/Air/HostLinkInterfaces.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Transport/Links/CarrierInterfaces.h"
#include "Veltor.Mods.Common/Transport/Links/LinkCommandSource.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntityConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class AirMover;
class FacingMover;
class LinkTargeterListing;

enum class LinkState : int32_t { Idle = 0, Reserved = 1, Linked = 2 };

class LinkToEntity : public ConditionalComponent,
                     public TickingComponent,
                     public KilledListener,
                     public DeathListener,
                     public EntityDisposingListener,
                     public CommandIssuer,
                     public CommandReceiver,
                     public LinkedEntityHost,
                     public LinkedPreviewSource,
                     public LinkCommandSource,
                     public EntityCarrier {
public:
    static constexpr std::string_view PickUpCommand = "PickLinkTarget";
    static constexpr std::string_view CarryToCommand = "CarryTo";
    static constexpr std::string_view DropHereCommand = "DropHere";
    static constexpr int32_t DropHerePriority = 10;

    explicit LinkToEntity(const LinkToEntityConfig& config);

    const LinkToEntityConfig& Settings() const noexcept { return config_; }
    bool IsDisabled() const override { return ConditionalComponent::IsDisabled(); }
    bool IsEnabled() const { return !IsDisabled(); }

    // The reserved or linked entity.
    SimEntity* LinkedEntity() const override { return linked_.get(); }
    void SetLinked(std::shared_ptr<SimEntity> entity) { linked_ = std::move(entity); }
    Common::LinkState CurrentState() const noexcept { return state_; }
    void SetState(Common::LinkState state) noexcept { state_ = state; }
    int32_t State() const override { return static_cast<int32_t>(state_); }
    int32_t LinkedToken() const noexcept { return linkedToken_; }
    int32_t TypeFlagToken() const noexcept { return typeFlagToken_; }
    Int3Offset CurrentOffset() const noexcept { return currentOffset_; }
    void SetCurrentOffset(Int3Offset offset) noexcept { currentOffset_ = offset; }
    int32_t LastWatchedValue() const noexcept { return lastWatchedValue_; }

    // Link management -------------------------------------------------------

    // Reserves the other through its staged flag component; an earlier
    // reservation is released first.
    bool TryLink(SimEntity& entity, SimEntity& other) override;
    // False while linked.
    bool Link(SimEntity& entity, SimEntity& other);
    void Unlink(SimEntity& entity) override;
    // Resets the other's staged component while it is bound to this carrier,
    // then forgets it.
    void Release(SimEntity& entity);
    // CarryOffset plus the other kind's own offset.
    Int3Offset LinkOffset(const SimEntity& entity, const SimEntity& other) const;
    Int3Offset DockingOffset(const SimEntity& entity, const SimEntity& other) const override {
        return LinkOffset(entity, other);
    }
    // CurrentOffset turned by the carrier's quantised orientation, in world
    // units.
    Int3Offset LinkedWorldOffset(const SimEntity& entity) const;
    // The carried entity's terrain while linked, else the carrier's own.
    std::set<std::string> LandableTerrain() const;
    bool CanDropHere(const SimEntity& entity) const;

    // Notifications -----------------------------------------------------------

    void Tick(SimEntity& entity) override;
    void Killed(SimEntity& entity, SimEntity* attacker) override;
    // The same, for a carrier whose health ran out.
    void OnKilled(SimEntity& entity, const DamageEvent& event) override;
    void Disposing(SimEntity& entity) override;

    // LinkedPreviewSource: the drawing side shows the carried entity through
    // a preview it keeps in the slot.
    int32_t LinkState() const override { return State(); }
    Int3Offset LinkedLocalOffset() const override { return currentOffset_; }
    const ModelFrameView& CarrierFrame() const override;
    TurnAngle CarrierFacing() const override;
    std::unique_ptr<DrawingCache>& PreviewCache() override { return preview_; }

    // Commands --------------------------------------------------------------

    std::unique_ptr<LinkTargeterListing> TargetRules() const;
    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    CommandRecord IssueDropHere(SimEntity& entity, bool queued) const;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override { DeliverCommand(entity, command); }
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { DeliverCommand(entity, command); }
    void DeliverCommand(SimEntity& entity, const CommandRecord& command);
    std::optional<std::string> VoiceFor(std::string_view command) const;
    const std::string& DropHereCursorName() const;

    // Allied, with an enabled staged component that is free or bound here.
    bool CanPickUp(const SimEntity& carrier, const SimEntity& target) const;

    // LinkCommandSource
    std::string_view LinkCommandName() const override { return DropHereCommand; }
    const std::string& LinkCursor() const override { return config_.PickUpCursor; }
    bool AcceptsPickTarget(const SimEntity& target, int32_t modifiers) const override;
    std::shared_ptr<CommandTargetRule> MakeLinkTargeter() const override;
    bool MayIssueCommand(const SimEntity& entity, bool queued) const override;
    std::string CommandPointer(const SimEntity& entity, bool queued) const override;

    // EntityCarrier: what TargetAction sets down.
    std::shared_ptr<SimEntity> Carried() const override;
    Int3Offset ReleaseOffset() const override { return currentOffset_; }
    int32_t WaitTicks() const override { return 0; }
    Int3Position ReleasePlacement(SimEntity& carrier) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    AirMover& Mover() const;

    const LinkToEntityConfig& config_;
    SimEntity* entity_ = nullptr;
    AirMover* mover_ = nullptr;
    ModelFrameView* modelFrame_ = nullptr;
    FacingMover* watched_ = nullptr;
    std::shared_ptr<SimEntity> linked_;
    std::unique_ptr<DrawingCache> preview_;
    std::optional<std::set<std::string>> linkedTerrain_;
    Common::LinkState state_ = Common::LinkState::Idle;
    int32_t lastWatchedValue_ = 0;
    int32_t linkedToken_ = NoFlagToken;
    int32_t typeFlagToken_ = NoFlagToken;
    Int3Offset currentOffset_{};
};

} // namespace Veltor::Common
