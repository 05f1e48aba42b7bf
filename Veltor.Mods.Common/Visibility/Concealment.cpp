/*
 * Runs one countdown that decides whether the entity is concealed. The event handlers raise
 * countdown_, while Tick lowers it and compares IsActive with the stored concealed_ to find the
 * moment of a change, when the flag, sound and effect are dealt with. The visibility, drawing and
 * radar queries test the active state themselves, so they follow a raised countdown at once, but
 * the flag and effects wait for the next Tick. OnCreated has to come before the first Tick, since
 * it gathers the group and sets the starting state.
 */
#include "Veltor.Mods.Common/Visibility/Concealment.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Modifiers/ModifierListComponent.h"

#include <algorithm>

namespace Veltor::Common {

// Colour channels of 0 to 255 become fractions of 0 to 1 once, here: a red of 51 gives 0.2. The
// tint's own alpha is kept apart because only render mode 2 uses it.
Concealment::Concealment(const ConcealmentConfig& config)
    : ConditionalComponentOf<ConcealmentConfig, TwoConditionComponent>(&config), tint_{config.TintColor.R() / 255.0f,
                                                                                       config.TintColor.G() / 255.0f,
                                                                                       config.TintColor.B() / 255.0f},
      tintAlpha_(config.TintColor.A() / 255.0f), countdown_(config.InitialDelay) {}

bool Concealment::IsActive() const { return !IsDisabled() && !IsPaused() && countdown_ < 1; }

// Leaves the component itself out, or a member would find itself active in ShowChange and silence
// its own concealment.
bool Concealment::IsSameGroup(const Concealment& other) const {
    return &other != this && other.Config().GroupName == Config().GroupName;
}

void Concealment::OnCreated(SimEntity& entity) {
    // Components without a group name are not grouped with each other, so each shows its own
    // changes.
    if (!Config().GroupName.empty())
        for (Concealment& other : entity.All<Concealment>())
            if (IsSameGroup(other)) group_.push_back(&other);
    // An entity that starts concealed takes its flag here and sets concealed_, so the first Tick
    // sees no change and plays nothing for it.
    if (IsActive()) {
        concealed_ = true;
        ObtainFlag(entity, Config().ConcealedFlag, concealedToken_);
    }
    TwoConditionComponent::OnCreated(entity);
}

void Concealment::Tick(SimEntity& entity) {
    // While disabled or paused the countdown stands still and lastCell_ keeps the old cell, so a
    // move made meanwhile is noticed on the first tick after.
    if (!IsDisabled() && !IsPaused()) {
        // Lowered before the move test, so a move in this tick leaves the full RevealDelay. With a
        // delay of 3 and no further events, the next ticks give 2, 1 and 0, and the third one
        // conceals.
        if (countdown_ > 0 && !held_) --countdown_;
        if ((Config().RevealOn & RevealEvents::Moved) != 0) {
            const PackedCell cell = entity.Location();
            // With no cell stored yet, the first tick that gets here counts as a move and applies
            // RevealDelay even to an entity that stands still.
            if (!lastCell_ || *lastCell_ != cell) {
                countdown_ = std::max(countdown_, Config().RevealDelay);
                lastCell_ = cell;
            }
        }
    }
    const bool active = IsActive();
    if (active && !concealed_) {
        // The token tells whether the flag is held: testing it keeps the flag from being obtained
        // twice, or given back when it was not taken.
        if (concealedToken_ == NoFlagToken) ObtainFlag(entity, Config().ConcealedFlag, concealedToken_);
        ShowChange(entity, ConcealmentChange::Concealed);
    } else if (!active && concealed_) {
        if (concealedToken_ != NoFlagToken) GiveBackFlag(entity, concealedToken_);
        ShowChange(entity, ConcealmentChange::Revealed);
    }
    // Stored only after the comparison above, which needs the state of the previous tick.
    // firstUpdate_ likewise has to stay set until ShowChange has read it.
    concealed_ = active;
    firstUpdate_ = false;
}

void Concealment::ShowChange(SimEntity& entity, ConcealmentChange change) {
    // An entity with no initial delay settles into its starting state silently, even when the
    // first tick's move test reveals it.
    if (firstUpdate_ && Config().InitialDelay == 0) return;
    // Another active member means the entity was concealed already or still is, so nothing shows.
    // If two members both stand at 1, the first to tick reaches 0 while the other is still at 1
    // and plays; the second then finds the first active and stays silent.
    for (const Concealment* member : group_)
        if (member->IsActive()) return;
    const bool concealing = change == ConcealmentChange::Concealed;
    const std::string& sound = concealing ? Config().ConcealSound : Config().RevealSound;
    if (!sound.empty())
        if (SoundPlayer* player = SoundPlayer::Current(); player != nullptr)
            player->PlayAt(false, sound, entity.CenterPosition());
    const std::string& sequence = concealing ? Config().ConcealEffectSequence : Config().RevealEffectSequence;
    // Tested after the sound, so a change without an image or sequence is still heard.
    if (Config().EffectImage.empty() || sequence.empty()) return;
    QueueConcealmentAnimation(entity, *this, change,
                              {Config().EffectImage, sequence,
                               OwnerPalette(entity, Config().EffectPalette, Config().EffectPaletteIsPlayerPalette)},
                              ShownSequences(entity.World()));
}

// A player palette is named by the base name followed by the owner's internal name: "veil" for an
// owner "P1" gives "veilP1". Without an owner the base name is used as it is.
std::string Concealment::OwnerPalette(const SimEntity& entity, const std::string& name, bool playerPalette) const {
    if (!playerPalette || entity.Owner() == nullptr) return name;
    return name + entity.Owner()->InternalName();
}

// Taking the larger value means a reveal never shortens a longer one: with 50 ticks left, a
// RevealDelay of 20 changes nothing.
void Concealment::Reveal() { countdown_ = std::max(countdown_, Config().RevealDelay); }
void Concealment::RevealFor(int32_t ticks) { countdown_ = std::max(countdown_, ticks); }
// Plain assignment, unlike the reveals above, so this can also shorten the countdown.
void Concealment::RestartDelay() { countdown_ = Config().InitialDelay; }

void Concealment::RevealOnEvent(int32_t bit) {
    if ((Config().RevealOn & bit) != 0) Reveal();
}

// The hold freezes the countdown at the value Reveal leaves, and later events can still raise it.
void Concealment::BeginHold() {
    if ((Config().RevealOn & RevealEvents::Hold) == 0) return;
    held_ = true;
    Reveal();
}

// Leaves the countdown alone: it runs on from where the hold froze it, so concealment returns only
// after the rest has passed.
void Concealment::EndHold() {
    if ((Config().RevealOn & RevealEvents::Hold) != 0) held_ = false;
}

// Negative damage is healing, and the attacker is then the healer. An amount of zero reveals
// nothing.
void Concealment::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    const int32_t amount = event.Damage.Amount();
    if (amount > 0)
        RevealOnEvent(RevealEvents::Damaged);
    else if (amount < 0)
        RevealOnEvent(event.Attacker == &entity ? RevealEvents::HealedBySelf : RevealEvents::HealedByOther);
}

void Concealment::Attacking(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) {
    RevealOnEvent(RevealEvents::Attacking);
}
void Concealment::DeliveryMade(SimEntity&, SimEntity&, int32_t) { RevealOnEvent(RevealEvents::DeliveryMade); }
void Concealment::DeliveryReceived(SimEntity&, SimEntity&, int32_t) { RevealOnEvent(RevealEvents::DeliveryReceived); }
void Concealment::OnPassengerEntered(SimEntity&, SimEntity&) { RevealOnEvent(RevealEvents::PassengerEntered); }
void Concealment::OnPassengerExited(SimEntity&, SimEntity&) { RevealOnEvent(RevealEvents::PassengerExited); }
void Concealment::OnInteraction(SimEntity&, SimEntity&) { RevealOnEvent(RevealEvents::Interaction); }

// A null viewer sees everything. An entity without an owner has no allies, so while concealed it
// is seen only through a detector.
bool Concealment::IsVisibleTo(const SimEntity& entity, const ParticipantObject* viewer) const {
    if (!IsActive() || viewer == nullptr) return true;
    if (entity.Owner() != nullptr && entity.Owner()->IsAlliedWith(viewer)) return true;
    return AnyDetectorSees(viewer, *this, entity);
}

bool Concealment::Detects(const SimEntity& entity, const ParticipantObject* viewer, const SimEntity& detector,
                          const ModifierListComponent& detectorComponent) const {
    return DetectorSees(viewer, *this, entity, detector, detectorComponent);
}

RenderableList Concealment::ModifyRenderables(const SimEntity& entity, const WorldDrawView&,
                                              RenderableList renderables) const {
    // The same condition as !IsActive(), so a revealed entity is drawn unchanged from the moment
    // its countdown is raised.
    if (countdown_ > 0 || IsDisabled() || IsPaused()) return renderables;
    if (!IsVisibleTo(entity, entity.World().ViewingParticipant())) return {};
    const int32_t mode = Config().RenderMode;
    if (mode == 3) {
        // palette_ is filled by RenderTick; until that has found one, mode 3 draws the items as
        // they are.
        if (!palette_) return renderables;
        const PaletteFilter filter = MakePaletteFilter(palette_);
        for (RenderablePtr& r : renderables) r = filter(r);
        return renderables;
    }
    if (mode != 1 && mode != 2) return renderables;
    for (RenderablePtr& r : renderables) {
        // Null, marked and untintable items stay in the list unchanged, so their number and order
        // are kept.
        if (r == nullptr || r->Marked()) continue;
        const auto* tintable = dynamic_cast<const TintableRenderable*>(r.get());
        if (tintable == nullptr) continue;
        if (mode == 1) {
            r = tintable->WithAlpha(Config().ConcealedAlpha);
            continue;
        }
        RenderablePtr tinted =
            tintable->WithTint(Float3Vector(tint_[0], tint_[1], tint_[2]), tintable->TintFlags() | 2);
        // WithTint hands back a general item, so it is cast again before the alpha is set; if the
        // result cannot take alpha, the tinted item is used alone.
        const auto* again = dynamic_cast<const TintableRenderable*>(tinted.get());
        r = again != nullptr ? again->WithAlpha(tintAlpha_) : tinted;
    }
    return renderables;
}

void Concealment::RenderTick(WorldDrawView& view, SimEntity& entity) {
    if (Config().RenderMode != 3 || Config().ConcealPalette.empty()) return;
    auto* renderer = dynamic_cast<WorldRenderer*>(&view);
    // Another kind of view leaves the palette found earlier in place, whereas a failed lookup
    // below clears it.
    if (renderer == nullptr) return;
    std::shared_ptr<PaletteReference> found = renderer->CachedPaletteRef(
        OwnerPalette(entity, Config().ConcealPalette, Config().ConcealPaletteIsPlayerPalette));
    if (found != nullptr)
        palette_ = *found;
    else
        palette_.reset();
}

ArgbColor Concealment::RadarColor(const SimEntity& entity, ArgbColor colour) const {
    // The owner is tested for null first, or an entity without an owner would match a missing
    // local participant.
    if (entity.Owner() != nullptr && entity.Owner() == entity.World().LocalParticipant() && IsActive())
        return ArgbColor::FromArgb(0x80, colour);
    return colour;
}

// The interfaces named here repeat the base list of the class, so a change to one belongs in the
// other.
const TypeInfo& Concealment::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<Concealment>("Concealment")
                                      .Base<TwoConditionComponent>()
                                      .Interface<ConcealmentState>()
                                      .Interface<TickingComponent>()
                                      .Interface<VisibilityModifier>()
                                      .Interface<RenderModifier>()
                                      .Interface<RenderTickingComponent>()
                                      .Interface<RadarColorModifier>()
                                      .Interface<DamageListener>()
                                      .Interface<AttackNotice>()
                                      .Interface<DeliveryMadeListener>()
                                      .Interface<DeliveryReceivedListener>()
                                      .Interface<PassengerListener>()
                                      .Interface<InteractionListener>()
                                      .Interface<SyncedComponent>()
                                      .Property("Countdown", &Concealment::Countdown, &Concealment::SetCountdown)
                                      .Synced()
                                      .Property("IsHeld", &Concealment::IsHeld, &Concealment::SetHeld)
                                      .Synced()
                                      .Property("IsConcealed", &Concealment::IsConcealed, &Concealment::SetConcealed)
                                      .Synced();
    return info;
}

} // namespace Veltor::Common
