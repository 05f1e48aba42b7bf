#pragma once

// A developer overlay of the world entity: its text command switches on
// and off labels of the map's custom terrain, the type's name in its colour
// on each visible cell that has one.
//
// The font is the renderer's font named by the configuration. Without one
// (no renderer, as on a headless device, or a renderer without that font)
// the overlay says so once in the log and draws nothing; the command still
// toggles it.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class MapCellView;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class DrawItemProducer;
class SpriteTextFace;
class TextFace;

class CommandOverlayConfig final : public ComponentConfig {
public:
    static constexpr std::string_view DefaultFontName = "TinyBold";

    std::string FontName{DefaultFontName};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class CommandOverlay final : public Object,
                             public OverlayProvider,
                             public TextCommandHandler,
                             public WorldLoadedListener {
public:
    static constexpr std::string_view CommandName = "terrain-labels";
    static constexpr std::string_view HelpText = "toggles the custom terrain labels of the map cells";
    static constexpr std::string_view LogChannel = "debug";

    // font null: the current renderer's font of the configuration's name.
    // The configuration, the world and the font must outlive the overlay.
    CommandOverlay(const CommandOverlayConfig& config, SimulationWorld& world, const TextFace* font = nullptr);
    ~CommandOverlay() override;

    const TextFace* Font() const noexcept { return font_; }
    bool Shown() const noexcept { return shown_; }

    // Registers the command and its help with the world entity's registry,
    // when it has one.
    void WorldLoaded(SimulationWorld& world) override;
    // The overlay's command toggles it; others leave it.
    void HandleCommand(std::string_view name, std::string_view arguments) override;

    // The labels of the cells while shown (and with a font and a map whose
    // rules give a tile set); an empty sequence otherwise.
    std::shared_ptr<DrawItemProducer> Labels(const MapCellView& cells) const;

    // OverlayProvider: drawn whole, not by area.
    bool Partitioned() const override { return false; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    std::unique_ptr<SpriteTextFace> ownFont_;
    const TextFace* font_;
    bool shown_ = false;
};

} // namespace Veltor::Common
