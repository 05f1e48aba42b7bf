/*
 * Shows passengers on their carrier. Enter and exit events keep displayed_ in step with the hold,
 * and each change raises the world's update event for the carrier. Renderables drives Render,
 * which fills in an entry's sprites when it first meets it; Tick then advances their animations,
 * and ScreenRenderRects reports bounds for the entries that have sprites. Hold, model frame and
 * facing are optional, and the code that uses them has a fallback for null.
 */
#include "Veltor.Mods.Tesk/Drawing/CarriedEntityDisplay.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Geometry/FacingFunctionInit.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerComponent.h"

namespace Veltor::Tesk {

CarriedEntityDisplay::CarriedEntityDisplay(EntityInitContext&, const CarriedEntityDisplayConfig& config)
    : config_(&config) {}

CarriedEntityDisplay::~CarriedEntityDisplay() = default;

void CarriedEntityDisplay::Created(SimEntity& entity) {
    cargo_ = entity.GetOrDefault<Common::CargoHold>();
    frame_ = entity.GetOrDefault<Common::ModelFrameView>();
    facing_ = entity.GetOrDefault<Common::FacingMover>();
}

void CarriedEntityDisplay::Refresh(SimEntity& entity) const {
    // A carrier outside the world raises no event; the change to displayed_ stands all the same.
    if (entity.InWorld()) entity.World().EntityUpdated().Raise(entity);
}

void CarriedEntityDisplay::OnPassengerEntered(SimEntity& entity, SimEntity& passenger) {
    const Common::PassengerComponent* rider = passenger.GetOrDefault<Common::PassengerComponent>();
    // Passengers without the component, or of a cargo kind that is not configured, get no entry
    // and cause no refresh.
    if (rider == nullptr || !config_->DisplayTypes.contains(rider->Config().CargoKind)) return;
    // Assignment replaces an entry left under the same id, so its sprites are made anew on the
    // next draw.
    displayed_[passenger.ID()] = Entry{&passenger, std::nullopt};
    Refresh(entity);
}

void CarriedEntityDisplay::OnPassengerExited(SimEntity& entity, SimEntity& passenger) {
    // Erasing an id that was never shown does nothing, so exits need no check of the cargo kind.
    displayed_.erase(passenger.ID());
    Refresh(entity);
}

void CarriedEntityDisplay::Tick(SimEntity& entity) {
    for (auto& [id, entry] : displayed_)
        if (entry.Sprites)
            for (Common::PreviewSprite& sprite : *entry.Sprites) sprite.Animation->Tick();
    const int32_t facing = facing_ != nullptr ? facing_->Facing().Angle() : 0;
    // lastFacing_ stays as it is while nothing is shown. If the carrier turns from 0 to 256 empty
    // and then takes on a shown passenger, the next tick still sees a difference and refreshes
    // once.
    if (facing == lastFacing_ || displayed_.empty()) return;
    Refresh(entity);
    lastFacing_ = facing;
}

IntRotation CarriedEntityDisplay::DisplayOrientation() const {
    // Without a facing component the carrier counts as facing zero; without a model frame the
    // facing is used unquantised.
    const IntRotation facing = IntRotation::FromYaw(facing_ != nullptr ? facing_->Facing() : TurnAngle::Zero);
    return frame_ != nullptr ? frame_->QuantizeRotation(facing) : facing;
}

Int3Offset CarriedEntityDisplay::WorldOffsetFor(int32_t index) const {
    const std::vector<Int3Offset>& offsets = config_->LocalOffsets;
    const int32_t count = static_cast<int32_t>(offsets.size());
    const bool single = cargo_ == nullptr || cargo_->PassengerCount() <= 1;
    // Needs at least one local offset. With three offsets a lone passenger uses index 1 and with
    // four index 2; otherwise sprites 0 to 4 over three offsets take 0, 1, 2, 0, 1. The test
    // counts everyone in the hold, including passengers of kinds that are not shown.
    const Int3Offset local = offsets[static_cast<size_t>(single ? count / 2 : index % count)];
    const Int3Offset turned = local.Rotate(DisplayOrientation());
    return frame_ != nullptr ? frame_->LocalToWorld(turned) : turned;
}

void CarriedEntityDisplay::MakeSprites(Entry& entry, WorldRenderer& renderer) const {
    // Set before the early return, so an entry whose entity has no descriptor keeps an empty list
    // and is not tried again on every draw.
    entry.Sprites.emplace();
    const EntityDescriptor* kind = entry.Carried->Descriptor();
    if (kind == nullptr) return;
    TypeIndexedSet values;
    if (ParticipantObject* owner = entry.Carried->Owner()) values.Add(std::make_shared<OwnerInit>(*owner));
    const Common::FacingMover* facing = facing_;
    values.Add(std::make_shared<Common::FacingFunctionInit>(
        [facing] { return facing != nullptr ? facing->Facing() : TurnAngle::Zero; }));
    Common::EntityPreviewValues context(*kind, renderer, values);
    for (const Common::PreviewSprite& sprite : Common::KindPreviewSprites(context)) entry.Sprites->push_back(sprite);
}

// A generator: the body runs only as the caller pulls items, so displayed_ must not change while a
// pass is under way.
Generator<SpriteDrawItem> CarriedEntityDisplay::Render(const SimEntity& entity, WorldRenderer& renderer) {
    const Int3Position centre = entity.CenterPosition();
    int32_t next = 0;
    for (auto& [id, entry] : displayed_) {
        if (!entry.Sprites) MakeSprites(entry, renderer);
        for (const Common::PreviewSprite& sprite : *entry.Sprites) {
            // The index runs on across entries, in order of entity id, and counts sprites: a
            // passenger with two sprites uses up two offsets.
            const Int3Position at = centre + WorldOffsetFor(next++);
            for (SpriteDrawItem& item : Common::RenderPreviewSprite(sprite, at)) co_yield std::move(item);
        }
    }
}

Generator<IntRect> CarriedEntityDisplay::ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const {
    const Int3Position centre = entity.CenterPosition();
    for (const auto& [id, entry] : displayed_) {
        // Bounds never make sprites, so an entry adds no rectangle before its first draw.
        if (!entry.Sprites) continue;
        for (const Common::PreviewSprite& sprite : *entry.Sprites)
            co_yield sprite.Animation->ScreenBounds(renderer, centre, (*sprite.Offset)());
    }
}

RenderableList CarriedEntityDisplay::Renderables(const SimEntity& entity, const WorldDrawView& view) const {
    // Making sprites needs a mutable WorldRenderer; any other kind of view gets an empty list.
    auto* renderer = const_cast<WorldRenderer*>(dynamic_cast<const WorldRenderer*>(&view));
    if (renderer == nullptr) return {};
    RenderableList list;
    // Making an entry's sprites on its first draw is the display's own cache.
    for (const SpriteDrawItem& item : const_cast<CarriedEntityDisplay*>(this)->Render(entity, *renderer))
        list.push_back(SpriteDrawItemRenderable::Make(item));
    return list;
}

std::vector<IntRect> CarriedEntityDisplay::ScreenRenderRects(const SimEntity& entity,
                                                             const WorldProjection& projection) const {
    const auto* renderer = dynamic_cast<const WorldRenderer*>(&projection);
    // Likewise, a projection that is not a WorldRenderer yields no rectangles.
    if (renderer == nullptr) return {};
    std::vector<IntRect> rects;
    for (const IntRect& rect : ScreenBounds(entity, *renderer)) rects.push_back(rect);
    return rects;
}

const TypeInfo& CarriedEntityDisplay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CarriedEntityDisplay>("CarriedEntityDisplay")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<Common::PassengerListener>()
                                      .Interface<RenderSource>()
                                      .Interface<ScreenBoundsSource>();
    return info;
}

} // namespace Veltor::Tesk
