#pragma once

// A developer overlay of the world entity: its text command switches on and
// off a short label at the centre of every visible, explored cell that a
// cell-set trigger of the world's cell map watches.
//
// The font is the renderer's font of the configuration's name (none without
// a renderer, where nothing is drawn anyway); the labels are computed while
// they are consumed, from the trigger cells as they stand when the first
// label is asked for.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class SpriteTextFace;
class TextFace;

class TriggerCellOverlayConfig final : public ComponentConfig {
public:
    static constexpr std::string_view DefaultFont = "TinyBold";

    std::string Font{DefaultFont};
    ArgbColor Colour{0xFFFF0000u};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class TriggerCellOverlay final : public Object,
                                 public OverlayProvider,
                                 public TextCommandHandler,
                                 public WorldLoadedListener {
public:
    static constexpr std::string_view CommandName = "trigger-cells";
    static constexpr std::string_view HelpText = "toggles the labels of the cells that cell triggers watch";
    static constexpr std::string_view Label = "T";
    static constexpr int32_t LabelDepthOffset = 1024;

    // font null: the current renderer's font of the configuration's name
    // (KeyNotFoundError when it has none). The world and the font must
    // outlive the overlay.
    TriggerCellOverlay(const TriggerCellOverlayConfig& config, SimulationWorld& world, const TextFace* font = nullptr);
    ~TriggerCellOverlay() override;

    const TextFace* LabelFont() const noexcept { return font_; }
    ArgbColor Colour() const noexcept { return colour_; }
    bool Enabled() const noexcept { return enabled_; }

    void WorldLoaded(SimulationWorld& world) override;
    // The overlay's command toggles it; others leave it.
    void HandleCommand(std::string_view name, std::string_view arguments) override;

    // The labels over the visible cells, in the view's order; empty while
    // off.
    Generator<RenderablePtr> RenderAnnotations(MapCellView visible) const;

    // OverlayProvider: drawn whole, not by area.
    bool Partitioned() const override { return false; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    std::unique_ptr<SpriteTextFace> ownFont_;
    const TextFace* font_;
    bool enabled_ = false;
    ArgbColor colour_;
};

} // namespace Veltor::Common
