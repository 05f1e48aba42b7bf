/*
 * Keeps a list of borrowed animations and walks it in order to tick, draw and measure them. A tick
 * advances each animation and compares what it shows with the values remembered in its entry.
 * Drawing fills in missing palette references in those same entries and yields the draw items one
 * by one. Owner and disguise changes reach the drawing through that reference: once it is dropped,
 * the next draw looks it up under the new name.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// A faction given in the init values wins over the owner's. Without either the result is empty,
// which makes the image lookup skip the per-faction images.
std::string InitialFaction(EntityInitContext& init) {
    if (const FactionInit* faction = init.GetOrDefault<FactionInit>()) return faction->Value();
    const ParticipantObject* owner = init.Entity().Owner();
    return owner != nullptr ? owner->FactionName() : std::string();
}

} // namespace

SpriteBody::SpriteBody(EntityInitContext& init, const SpriteBodyConfig& config)
    : config_(&config), faction_(InitialFaction(init)) {}

const std::string& SpriteBody::ImageName(const SimEntity& entity) {
    // The faction is fixed at construction and the name is kept after the first call, so a later
    // change of owner alters the palette but not the image.
    if (!cachedImage_) cachedImage_ = SpriteBodyConfig::ResolveKeyedOverride(*config_, entity.Descriptor(), faction_);
    return *cachedImage_;
}

void SpriteBody::AddAnimation(const OffsetAnimation& placed, std::optional<std::string> palette, bool isPlayerPalette) {
    AnimationEntry entry;
    entry.Placed = &placed;
    // The isPlayerPalette argument counts only together with an explicit palette. Without one, the
    // config's Palette gives a fixed palette, and only when that is empty is the entry marked as a
    // player palette.
    if (palette) {
        entry.PaletteName = std::move(*palette);
        entry.IsPlayerPalette = isPlayerPalette;
    } else if (!config_->Palette.empty()) {
        entry.PaletteName = config_->Palette;
    } else {
        entry.PaletteName = config_->PlayerPalette;
        entry.IsPlayerPalette = true;
    }
    animations_.push_back(std::move(entry));
}

void SpriteBody::RemoveAnimation(const OffsetAnimation& placed) {
    // Compares addresses, so an equal animation at another address stays, while one that was added
    // twice loses both entries.
    std::erase_if(animations_, [&placed](const AnimationEntry& entry) { return entry.Placed == &placed; });
}

void SpriteBody::InvalidatePlayerPalettes() {
    // Only the resolved reference is dropped. The base name stays in the entry, and the owner's
    // part is appended afresh at the next lookup.
    for (AnimationEntry& entry : animations_)
        if (entry.IsPlayerPalette) entry.PaletteRef.reset();
}

const ParticipantObject* SpriteBody::ShownOwner(const SimEntity& entity) {
    // This test must stay the same as the one in Render: Render records its own result as
    // ResolvedOwner, while the palette name is built from this one. If they differed, a palette
    // could be kept under the wrong owner.
    const OwnerOverride* disguise = entity.GetOrDefault<OwnerOverride>();
    if (disguise != nullptr && disguise->IsActive() && disguise->DeceivesViewer(entity.World().ViewingParticipant()))
        return disguise->ApparentOwner();
    return entity.Owner();
}

std::string SpriteBody::PaletteNameFor(const SimEntity& entity, const AnimationEntry& entry) {
    std::string name = entry.PaletteName;
    if (!entry.IsPlayerPalette) return name;
    // With the base name "player" and an owner whose internal name is "Red", the result is
    // "playerRed". Without an owner the base name is used alone.
    if (const ParticipantObject* owner = ShownOwner(entity)) name += owner->InternalName();
    return name;
}

// A coroutine that holds references to the entity and the renderer, so both must stay alive until
// the last item has been taken. Work on a later animation happens only when the caller asks for
// its items.
Generator<SpriteDrawItem> SpriteBody::Render(const SimEntity& entity, WorldRenderer& renderer) {
    if (!disguiseLooked_) {
        disguise_ = entity.GetOrDefault<OwnerOverride>();
        disguiseLooked_ = true;
    }
    // A disguise put on or taken off shows another player's colours.
    const bool deceived =
        disguise_ != nullptr && disguise_->IsActive() && disguise_->DeceivesViewer(entity.World().ViewingParticipant());
    const ParticipantObject* shown = deceived ? disguise_->ApparentOwner() : entity.Owner();
    // By index: a draw may register or remove animations of the entity.
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        AnimationEntry& entry = animations_[i];
        if (!IsVisible(entry)) continue;
        // Catches a change of shown owner that no OwnerChanged call reports, such as a disguise
        // becoming active. Fixed palettes do not depend on the owner and keep their reference.
        if (entry.IsPlayerPalette && entry.PaletteRef != nullptr && entry.ResolvedOwner != shown)
            entry.PaletteRef.reset();
        if (entry.PaletteRef == nullptr) {
            entry.PaletteRef = renderer.CachedPaletteRef(PaletteNameFor(entity, entry));
            entry.ResolvedOwner = shown;
        }
        std::optional<PaletteReference> palette;
        // When the renderer returned no reference the animation is still drawn, with an empty
        // palette, and the lookup is tried again on the next draw.
        if (entry.PaletteRef != nullptr) palette = *entry.PaletteRef;
        // Copied out of the entry because a draw may add animations and make the vector
        // reallocate, after which the entry reference would dangle.
        const OffsetAnimation* placed = entry.Placed;
        for (SpriteDrawItem& item : placed->Render(entity, std::move(palette))) co_yield std::move(item);
    }
}

RenderableList SpriteBody::Renderables(const SimEntity& entity, const WorldDrawView& view) const {
    auto* renderer = const_cast<WorldRenderer*>(dynamic_cast<const WorldRenderer*>(&view));
    if (renderer == nullptr) return {};
    RenderableList list;
    // Resolving the palettes on the first draw is the body's own cache.
    for (const SpriteDrawItem& item : const_cast<SpriteBody*>(this)->Render(entity, *renderer))
        list.push_back(SpriteDrawItemRenderable::Make(item));
    return list;
}

Generator<IntRect> SpriteBody::ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const {
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        const AnimationEntry& entry = animations_[i];
        if (IsVisible(entry)) co_yield entry.Placed->ScreenBounds(entity, renderer);
    }
}

std::vector<IntRect> SpriteBody::ScreenRenderRects(const SimEntity& entity, const WorldProjection& projection) const {
    const auto* renderer = dynamic_cast<const WorldRenderer*>(&projection);
    if (renderer == nullptr) return {};
    std::vector<IntRect> rects;
    for (const IntRect& rect : ScreenBounds(entity, *renderer)) rects.push_back(rect);
    return rects;
}

bool SpriteBody::TickEntry(AnimationEntry& entry, const SimEntity& entity) {
    // Ticked first, so that the visibility, offset and sequence read below are those after the
    // step.
    entry.Placed->Animation().Tick();
    bool visible = IsVisible(entry);
    const OffsetAnimation::OffsetSource& source = entry.Placed->Offset();
    Int3Offset offset = source ? source(entity.CenterPosition()) : Int3Offset::Zero;
    const SpriteSequenceBase* sequence = entry.Placed->Animation().CurrentSequence().get();
    // A new entry starts as hidden with no sequence, so a visible animation counts as changed on
    // its first tick. A new frame within the same sequence does not count.
    bool changed = visible != entry.WasVisible || offset != entry.LastOffset || sequence != entry.LastSequence;
    entry.WasVisible = visible;
    entry.LastOffset = offset;
    entry.LastSequence = sequence;
    return changed;
}

void SpriteBody::Tick(SimEntity& entity) {
    bool changed = false;
    // TickEntry stands on the left of the || on purpose: the other way round, the first change
    // would short-circuit the rest and the later animations would not tick.
    for (std::size_t i = 0; i < animations_.size(); ++i) changed = TickEntry(animations_[i], entity) || changed;
    // However many entries changed, the event is raised once, and not at all while the entity is
    // out of the world.
    if (changed && entity.InWorld()) entity.World().EntityUpdated().Raise(entity);
}

Int2Pair SpriteBody::AutoSize() const {
    Int2Pair size{0, 0};
    for (const AnimationEntry& entry : animations_) {
        const SpriteAnimation& animation = entry.Placed->Animation();
        if (!IsVisible(entry) || animation.CurrentSequence() == nullptr) continue;
        std::shared_ptr<const SpriteFrame> frame = animation.CurrentSprite();
        if (frame == nullptr) continue;
        float scale = animation.CurrentSequence()->Scale();
        // Width and height are maximised separately, so they may come from different animations:
        // 24x48 at scale 1.5 gives 36x72, and with a 40x20 frame at scale 1 the result is (40,
        // 72).
        size.X = std::max(size.X, SaturatingCast<int32_t>(frame->Size().X * scale));
        size.Y = std::max(size.Y, SaturatingCast<int32_t>(frame->Size().Y * scale));
    }
    return size;
}

void SpriteBody::AddFactionValue(const SimEntity&, EntityInitValues& values) const {
    if (!values.Contains<FactionInit>()) values.Add(std::make_shared<FactionInit>(faction_));
}

SpriteAnimation::FacingSource SpriteBody::MakeFacingSource(const SimEntity& entity) {
    // The mover is looked up once and captured by pointer, so it must outlive the returned source;
    // its facing is read at each call.
    if (const FacingMover* mover = entity.GetOrDefault<FacingMover>()) return [mover] { return mover->Facing(); };
    static const SpriteAnimation::FacingSource fixed = [] { return TurnAngle::Zero; };
    return fixed;
}

void SpriteBody::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject*) { InvalidatePlayerPalettes(); }

const TypeInfo& SpriteBody::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpriteBody>("SpriteBody")
                                      .Interface<TickingComponent>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<RenderSource>()
                                      .Interface<ScreenBoundsSource>()
                                      .Interface<SpriteImageSource>();
    return info;
}

} // namespace Veltor::Common
