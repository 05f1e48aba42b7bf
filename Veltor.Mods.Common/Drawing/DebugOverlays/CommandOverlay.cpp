#include "Veltor.Mods.Common/Drawing/DebugOverlays/CommandOverlay.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/DrawItems/FixedTextColours.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CellLabelProducer.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/OverlayCommand.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> CommandOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CommandOverlay>(*this, context.World());
}

const TypeInfo& CommandOverlayConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CommandOverlayConfig>("CommandOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FontName", &CommandOverlayConfig::FontName)
                                      .Creatable();
    return info;
}

CommandOverlay::CommandOverlay(const CommandOverlayConfig& config, SimulationWorld& world, const TextFace* font)
    : world_(&world), font_(font) {
    if (font_ != nullptr) return;
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    SpriteFont* found = renderer != nullptr ? renderer->Font(config.FontName) : nullptr;
    if (found == nullptr) {
        WriteLogLine(LogChannel,
                     fmt::format("The terrain label overlay has no font '{}' and draws nothing.", config.FontName));
        return;
    }
    ownFont_ = std::make_unique<SpriteTextFace>(*found);
    font_ = ownFont_.get();
}

CommandOverlay::~CommandOverlay() = default;

void CommandOverlay::WorldLoaded(SimulationWorld& world) {
    RegisterOverlayCommand(world, CommandName, HelpText, *this);
}

void CommandOverlay::HandleCommand(std::string_view name, std::string_view) {
    if (name == CommandName) shown_ = !shown_;
}

std::shared_ptr<DrawItemProducer> CommandOverlay::Labels(const MapCellView& cells) const {
    const GridMap* map = world_->Map();
    if (!shown_ || font_ == nullptr || map == nullptr || map->Rules() == nullptr)
        return std::make_shared<EmptyBoundsProducer>();
    std::vector<MapCoord> listed;
    for (MapCoord uv : cells.MapCoords()) listed.push_back(uv);
    return std::make_shared<CellLabelProducer>(*map, map->Rules()->TileSet(), std::move(listed), nullptr, font_,
                                               FixedTextColours::Default());
}

RenderableList CommandOverlay::OverlayRenderables(const SimEntity&, WorldRenderer& renderer) {
    if (!shown_) return {};
    return Labels(renderer.Viewport().VisibleCells())->Items();
}

const TypeInfo& CommandOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CommandOverlay>("CommandOverlay")
                                      .Interface<OverlayProvider>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
