#pragma once

// Keeps one entry per carried entity of a shown cargo kind and draws it on
// the carrier. An entry's sprites are made on its first draw from the
// carried kind's preview configurations (owned by the carried entity's
// owner, facing with the carrier) and ticked from then on. With at most one
// passenger in the hold the middle local offset is used; otherwise each
// sprite takes the next offset in turn. The offset turns with the carrier's
// quantised orientation and goes through its model frame.
//
// The carrier's screen entry is refreshed when the shown set changes, and
// when the carrier turns while it shows something.

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprite.h"
#include "Veltor.Mods.Common/Interfaces/PassengerInterfaces.h"
#include "Veltor.Mods.Tesk/Drawing/CarriedEntityDisplayConfig.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Veltor {
class EntityInitContext;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {
class CargoHold;
class FacingMover;
class ModelFrameView;
} // namespace Veltor::Common

namespace Veltor::Tesk {

class CarriedEntityDisplay : public Object,
                             public CreatedListener,
                             public TickingComponent,
                             public Common::PassengerListener,
                             public RenderSource,
                             public ScreenBoundsSource {
public:
    struct Entry {
        SimEntity* Carried = nullptr;
        // None until the first draw makes them.
        std::optional<std::vector<Common::PreviewSprite>> Sprites;
    };

    // The carrier's hold, model frame and facing are looked up once it is
    // created; without a hold nothing is ever shown.
    CarriedEntityDisplay(EntityInitContext& init, const CarriedEntityDisplayConfig& config);
    ~CarriedEntityDisplay() override;

    const CarriedEntityDisplayConfig& Config() const noexcept { return *config_; }
    // By the carried entity's id.
    const std::map<uint32_t, Entry>& Displayed() const noexcept { return displayed_; }
    int32_t LastFacing() const noexcept { return lastFacing_; }

    void Created(SimEntity& entity) override;
    void OnPassengerEntered(SimEntity& entity, SimEntity& passenger) override;
    void OnPassengerExited(SimEntity& entity, SimEntity& passenger) override;
    void Tick(SimEntity& entity) override;

    // The model frame's quantised orientation for the current facing.
    IntRotation DisplayOrientation() const;
    // Where the index-th sprite drawn in one pass sits relative to the
    // carrier's centre: the chosen local offset turned by DisplayOrientation
    // and taken through the model frame.
    Int3Offset WorldOffsetFor(int32_t index) const;
    Generator<SpriteDrawItem> Render(const SimEntity& entity, WorldRenderer& renderer);
    Generator<IntRect> ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const;

    RenderableList Renderables(const SimEntity& entity, const WorldDrawView& view) const override;
    Polygon ScreenInteractionPolygon(const SimEntity&, const WorldProjection&) const override {
        return Polygon::Empty();
    }
    std::vector<IntRect> ScreenRenderRects(const SimEntity& entity, const WorldProjection& projection) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Refresh(SimEntity& entity) const;
    void MakeSprites(Entry& entry, WorldRenderer& renderer) const;

    const CarriedEntityDisplayConfig* config_;
    const Common::CargoHold* cargo_ = nullptr;
    const Common::ModelFrameView* frame_ = nullptr;
    const Common::FacingMover* facing_ = nullptr;
    std::map<uint32_t, Entry> displayed_;
    int32_t lastFacing_ = 0;
};

} // namespace Veltor::Tesk
