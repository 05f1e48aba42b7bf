#pragma once

// Hides its entity from other participants after InitialDelay quiet ticks
// (counted while the component is enabled and not paused, and not while a
// hold lasts). Concealed, the entity holds ConcealedFlag, is drawn
// translucent, tinted or with another palette, and participants that are
// not its owner's allies see it only while one of their detectors of a
// matching kind covers it. The events RevealOn lists reveal it for at
// least RevealDelay ticks. The countdown, hold, last cell and concealed
// state are simulation state and enter the world's hash; the palette and
// radar colour are presentation.
//
// Concealment components of one entity with the same GroupName form a
// group: the change sound and effect play only for the first member to
// conceal and for the last to be revealed.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Economy/DeliveryListeners.h"
#include "Veltor.Mods.Common/Flags/EntityPairNotices.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/PassengerInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/RadarColorModifier.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Visibility/ConcealmentCallbacks.h"
#include "Veltor.Mods.Common/Visibility/ConcealmentConfig.h"
#include "Veltor.Mods.Common/Visibility/ConcealmentState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class Concealment : public ConditionalComponentOf<ConcealmentConfig, TwoConditionComponent>,
                    public ConcealmentState,
                    public TickingComponent,
                    public VisibilityModifier,
                    public RenderModifier,
                    public RenderTickingComponent,
                    public RadarColorModifier,
                    public DamageListener,
                    public AttackNotice,
                    public DeliveryMadeListener,
                    public DeliveryReceivedListener,
                    public PassengerListener,
                    public InteractionListener,
                    public SyncedComponent {
public:
    explicit Concealment(const ConcealmentConfig& config);

    // ConcealmentState.
    bool IsDisabled() const override { return ConditionalComponent::IsDisabled(); }
    bool IsPaused() const override { return TwoConditionComponent::IsPaused(); }
    int32_t Countdown() const override { return countdown_; }
    Int3Offset EffectOffset() const override { return Config().EffectOffset; }
    bool EffectFollowsEntity() const override { return Config().EffectFollowsEntity; }
    ModifierKindSet DetectionKinds() const override { return Config().DetectorKinds; }

    void SetCountdown(int32_t value) noexcept { countdown_ = value; }
    bool IsHeld() const noexcept { return held_; }
    void SetHeld(bool value) noexcept { held_ = value; }
    bool IsConcealed() const noexcept { return concealed_; }
    void SetConcealed(bool value) noexcept { concealed_ = value; }
    int32_t ConcealedToken() const noexcept { return concealedToken_; }
    const std::vector<Concealment*>& Group() const noexcept { return group_; }
    float TintRed() const noexcept { return tint_[0]; }
    float TintGreen() const noexcept { return tint_[1]; }
    float TintBlue() const noexcept { return tint_[2]; }
    float TintAlpha() const noexcept { return tintAlpha_; }

    // Enabled, not paused, and the countdown below 1.
    bool IsActive() const;
    bool IsSameGroup(const Concealment& other) const;

    void Tick(SimEntity& entity) override;

    // Revealing.
    void Reveal();
    void RevealFor(int32_t ticks);
    void RestartDelay();
    // Reveals when the event's bit is set in RevealOn.
    void RevealOnEvent(int32_t bit);
    void BeginHold();
    void EndHold();

    // The entity's notices wired to the revealing bits.
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;
    void PreparingAttack(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) override {}
    void Attacking(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) override;
    void DeliveryMade(SimEntity& deliverer, SimEntity& target, int32_t amount) override;
    void DeliveryReceived(SimEntity& target, SimEntity& deliverer, int32_t amount) override;
    void OnPassengerEntered(SimEntity& entity, SimEntity& passenger) override;
    void OnPassengerExited(SimEntity& entity, SimEntity& passenger) override;
    void OnInteraction(SimEntity& entity, SimEntity& other) override;

    // Seen by the owner's allies, and by others while an allied detector of
    // a matching kind has it in range; everyone sees it while not active.
    bool IsVisibleTo(const SimEntity& entity, const ParticipantObject* viewer) const override;
    bool Detects(const SimEntity& entity, const ParticipantObject* viewer, const SimEntity& detector,
                 const ModifierListComponent& detectorComponent) const;

    RenderableList ModifyRenderables(const SimEntity& entity, const WorldDrawView& view,
                                     RenderableList renderables) const override;
    // Looks the third mode's palette up through the world renderer.
    void RenderTick(WorldDrawView& view, SimEntity& entity) override;
    // Half transparent for the local participant's own concealed entities.
    ArgbColor RadarColor(const SimEntity& entity, ArgbColor colour) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void ShowChange(SimEntity& entity, ConcealmentChange change);
    std::string OwnerPalette(const SimEntity& entity, const std::string& name, bool playerPalette) const;

    std::vector<Concealment*> group_;
    float tint_[3];
    float tintAlpha_;
    int32_t countdown_;
    bool held_ = false;
    std::optional<PackedCell> lastCell_;
    bool concealed_ = false;
    bool firstUpdate_ = true;
    int32_t concealedToken_ = NoFlagToken;
    std::optional<PaletteReference> palette_;
};

} // namespace Veltor::Common
