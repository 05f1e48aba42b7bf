#pragma once

// The component through which an entity draws its sprites. Other components
// of the entity make the animations and register them here, each placed
// with its offset, hidden check and depth function; the body resolves the
// image name once, each animation's palette on its first draw (again after
// an owner change for player palettes), ticks every animation with the
// world and tells the world's screen index about the entity only when a
// tick changed what is drawn (visibility, offset or sequence). The index
// finds the entity by the screen rectangles of its visible animations.
//
// Animations tick, draw and report bounds in the order they were added.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/SpriteImageSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class EntityInitContext;
class EntityInitValues;
class SimEntity;
class SpriteSequenceBase;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class OwnerOverride;

class SpriteBody : public Object,
                   public TickingComponent,
                   public OwnerChangedListener,
                   public RenderSource,
                   public ScreenBoundsSource,
                   public SpriteImageSource {
public:
    struct AnimationEntry {
        const OffsetAnimation* Placed = nullptr;
        std::string PaletteName;
        std::shared_ptr<PaletteReference> PaletteRef;
        const SpriteSequenceBase* LastSequence = nullptr;
        bool IsPlayerPalette = false;
        // The owner shown when a player palette was resolved.
        const ParticipantObject* ResolvedOwner = nullptr;
        bool WasVisible = false;
        Int3Offset LastOffset{};
    };

    SpriteBody(EntityInitContext& init, const SpriteBodyConfig& config);

    const SpriteBodyConfig& Config() const noexcept { return *config_; }
    const std::string& Faction() const noexcept { return faction_; }
    const std::vector<AnimationEntry>& Animations() const noexcept { return animations_; }

    // Resolved on the first call and kept.
    const std::string& ImageName(const SimEntity& entity) override;

    // The placed animation must stay alive until it is removed. Without a
    // palette the config's Palette is used, else its player palette.
    void AddAnimation(const OffsetAnimation& placed, std::optional<std::string> palette = std::nullopt,
                      bool isPlayerPalette = false);
    // Every entry of that placed animation (by identity).
    void RemoveAnimation(const OffsetAnimation& placed);
    // Player palettes are looked up again on the next draw.
    void InvalidatePlayerPalettes();

    // The palette the entry draws with now: its name, followed by the
    // shown owner's internal name for a player palette.
    static std::string PaletteNameFor(const SimEntity& entity, const AnimationEntry& entry);
    // The owner the entity shows: the disguise's while a disguise of the
    // entity is active, else the real one.
    static const ParticipantObject* ShownOwner(const SimEntity& entity);

    Generator<SpriteDrawItem> Render(const SimEntity& entity, WorldRenderer& renderer);
    // What the world pass draws of the entity: Render's items, when the view
    // is the world's renderer (palettes come from it); nothing otherwise.
    RenderableList Renderables(const SimEntity& entity, const WorldDrawView& view) const override;
    Generator<IntRect> ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const;
    // No polygon of its own: picking goes by the entity's bounds components.
    Polygon ScreenInteractionPolygon(const SimEntity&, const WorldProjection&) const override {
        return Polygon::Empty();
    }
    // ScreenBounds, when the projection is the world's renderer; none otherwise.
    std::vector<IntRect> ScreenRenderRects(const SimEntity& entity, const WorldProjection& projection) const override;
    // The component-wise largest size of the current frames of the visible
    // animations with a sequence; (0, 0) for none.
    Int2Pair AutoSize() const;
    // Adds the faction to values that have none.
    void AddFactionValue(const SimEntity& entity, EntityInitValues& values) const;

    // The facing of the entity's facing mover each time it is called, or
    // the zero angle for an entity without one.
    static SpriteAnimation::FacingSource MakeFacingSource(const SimEntity& entity);

    // Ticks every animation, shown or not; tells the screen index once when
    // any of them changed.
    void Tick(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    static bool IsVisible(const AnimationEntry& entry) { return entry.Placed->IsVisible(); }
    static bool TickEntry(AnimationEntry& entry, const SimEntity& entity);

    const SpriteBodyConfig* config_;
    std::string faction_;
    std::vector<AnimationEntry> animations_;
    std::optional<std::string> cachedImage_;
    // The entity's disguise, looked up at the first draw (every component
    // exists by then) and kept.
    const OwnerOverride* disguise_ = nullptr;
    bool disguiseLooked_ = false;
};

} // namespace Veltor::Common
