#pragma once

// A developer overlay of the world entity: while enabled (its text command
// toggles it) it draws the path finder's block graphs over the view. Each
// connection with an end in view is a line between the centres of its two
// node cells, coloured by their layers (both on the ground, both on one
// custom layer, or across layers), with its cost written at the centre of
// the cell halfway between them; each node that shows anything gets a
// label with its number (its packed cell) and its cell.
//
// The graphs shown are those of SelectedRules when set, else those of every
// mover of the world in the world's component order (each movement class
// once), at CheckLevel. The items are computed while they are consumed.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class PathFinderService;
class SpriteTextFace;
class TerrainMovementRules;
class TextFace;

class PathGraphOverlayConfig final : public ComponentConfig {
public:
    static constexpr std::string_view DefaultFontName = "TinyBold";

    std::string FontName{DefaultFontName};
    // Both cells on the ground layer.
    ArgbColor GroundLinkColour{0xFFFF8C00u};
    // Both cells on the same custom layer.
    ArgbColor LayerLinkColour{0xFF0000FFu};
    // The cells on different layers.
    ArgbColor TransitionLinkColour{0xFF800080u};
    ArgbColor NodeLabelColour{0xFFFF0000u};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class PathGraphOverlay final : public Object,
                               public OverlayProvider,
                               public TextCommandHandler,
                               public WorldLoadedListener {
public:
    static constexpr std::string_view CommandName = "path-graph";
    static constexpr std::string_view HelpText = "toggles the path finder's block graphs";

    // font null: the current renderer's font of the configuration's name
    // (KeyNotFoundError when it has none). The configuration, the world and
    // the font must outlive the overlay.
    PathGraphOverlay(const PathGraphOverlayConfig& config, SimulationWorld& world, const TextFace* font = nullptr);
    ~PathGraphOverlay() override;

    const TextFace* Font() const noexcept { return font_; }
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }
    // Null for every mover's rules. The rules must outlive their selection.
    const TerrainMovementRules* SelectedRules() const noexcept { return selectedRules_; }
    void SetSelectedRules(const TerrainMovementRules* rules) noexcept { selectedRules_ = rules; }
    int32_t CheckLevel() const noexcept { return checkLevel_; }
    void SetCheckLevel(int32_t level) noexcept { checkLevel_ = level; }

    void WorldLoaded(SimulationWorld& world) override;
    // The overlay's command toggles it; others leave it.
    void HandleCommand(std::string_view name, std::string_view arguments) override;

    // The line colour of a connection between the two cells.
    ArgbColor LinkColour(PackedCell from, PackedCell to) const noexcept;
    // The cell whose coordinates are the halves (toward zero) of the sums
    // of the two cells', on the first cell's layer.
    static PackedCell HalfwayCell(PackedCell from, PackedCell to) noexcept;

    // The graph items for the visible cells, from the world entity's path
    // finder (none without one) or from the given one; empty while off.
    Generator<RenderablePtr> RenderItems(MapCellView visible) const;
    Generator<RenderablePtr> RenderItems(MapCellView visible, const PathFinderService& pathFinder) const;

    // OverlayProvider: drawn whole, not by area.
    bool Partitioned() const override { return false; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<const TerrainMovementRules*> RulesShown() const;

    const PathGraphOverlayConfig* config_;
    SimulationWorld* world_;
    std::unique_ptr<SpriteTextFace> ownFont_;
    const TextFace* font_;
    const TerrainMovementRules* selectedRules_ = nullptr;
    bool enabled_ = false;
    int32_t checkLevel_ = 1;
};

} // namespace Veltor::Common
