/*
 * Connects a label to the terrain slope overlay and the pointer. The constructor only installs two
 * callbacks: one asks the overlay whether the label shows, the other passes the pointer position
 * to a cache that builds the text through the static text method. The callbacks hold what they
 * need themselves, so the logic object keeps no state of its own.
 */
#include "Veltor.Mods.Common/UI/WorldView/CellInfoLabelLogic.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/TerrainSlopeOverlay.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <optional>

namespace Veltor::Common {

std::string CellInfoLabelLogic::CellText(const WorldRenderer& renderer) {
    // The pointer position is read here, not taken from the cache's key:
    // both are the same when the cache asks.
    const PackedCell cell = renderer.Viewport().ViewToWorld(WidgetRoot::Instance().LastMousePosition());
    const GridMap* map = renderer.World().Map();
    // The height lookup below needs a cell inside the layer, so this test has to come first.
    if (map == nullptr || !map->Heights().Contains(cell)) return {};
    return fmt::format("({}): {} @{}", cell.ToString(), map->Heights()[cell], map->CellCentre(cell).ToString());
}

CellInfoLabelLogic::CellInfoLabelLogic(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer) {
    SimEntity* worldEntity = world.WorldEntity();
    const TerrainSlopeOverlay* overlay =
        worldEntity != nullptr ? worldEntity->GetOrDefault<TerrainSlopeOverlay>() : nullptr;
    // Leaving before the label is looked up lets a layout without the label work in worlds without
    // the overlay.
    if (overlay == nullptr) return;
    TextLabelControl* label = &RequiredWidget<TextLabelControl>(widget, LabelId, "The cell information");
    // The overlay is held by plain pointer and must outlive the label's use of this callback.
    label->IsVisible = [overlay] { return overlay->Enabled(); };
    // The label's callback shares ownership of the cache, which therefore lives on after this
    // constructor returns. The position handed to the function serves only as the key.
    auto cache = std::make_shared<LastResultCache<Int2Pair, std::string>>(
        [renderer = &renderer](const Int2Pair&) { return CellText(*renderer); });
    label->TextSource = [cache]() -> std::optional<std::string> {
        return cache->Get(WidgetRoot::Instance().LastMousePosition());
    };
}

std::unique_ptr<CellInfoLabelLogic> CellInfoLabelLogic::Create(WidgetNode& widget, SimulationWorld& world,
                                                               WorldRenderer& renderer) {
    return std::make_unique<CellInfoLabelLogic>(widget, world, renderer);
}

const TypeInfo& CellInfoLabelLogic::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellInfoLabelLogic>("CellInfoLabelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument, RendererArgument}, &CellInfoLabelLogic::Create);
    return info;
}

} // namespace Veltor::Common
