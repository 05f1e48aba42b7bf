#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHost.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/EntityInitContext.h"
#include "Veltor.Game/Simulation/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/DrawItems/EntityBarsItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHostConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBounds.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"
#include "Veltor.Mods.Common/Health/DamageState.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

constexpr int32_t NoBars = 0;
constexpr int32_t DamagedBars = 1;
constexpr int32_t AllBars = 2;

const InteractionBounds& RequireBounds(const SimEntity& entity) {
    const InteractionBounds* bounds = entity.GetOrDefault<InteractionBounds>();
    if (bounds == nullptr)
        throw ArgumentError(fmt::format("{} has a decoration host but no interaction bounds before it.",
                                        entity.DescriptorNameForMessages()),
                            "init");
    return *bounds;
}

} // namespace

std::unique_ptr<Object> BoundsDecorationHostConfig::Create(EntityInitContext& context) const {
    return std::make_unique<BoundsDecorationHost>(context, *this);
}

const TypeInfo& BoundsDecorationHostConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BoundsDecorationHostConfig>("BoundsDecorationHostConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(DependsOnConfig::Of<InteractionBoundsConfig>())
                                      .Field("SelectionBoxColour", &BoundsDecorationHostConfig::SelectionBoxColour)
                                      .Field("DrawSelectionBox", &BoundsDecorationHostConfig::DrawSelectionBox)
                                      .Creatable();
    return info;
}

BoundsDecorationHost::BoundsDecorationHost(EntityInitContext& init, const BoundsDecorationHostConfig& config)
    : config_(&config), bounds_(&RequireBounds(init.Entity())), subject_(init.Entity()) {}

BoundsDecorationHost::Shown BoundsDecorationHost::ShownNow(const SimEntity& entity) const {
    const SimulationWorld& world = entity.World();
    const MarkedEntitySet* marked = world.MarkedEntities();
    const bool selected = marked != nullptr && marked->Contains(entity);
    Shown shown;
    shown.SelectionBox = selected && config_->DrawSelectionBox;
    if (selected || world.Kind() != WorldKind::Match) {
        shown.Health = shown.ValueBars = selected;
        return shown;
    }
    const int32_t mode = world.GameSettingsSection().StatusBarMode;
    const bool damaged = entity.DamageState() != static_cast<int32_t>(DamageState::Intact);
    shown.Health = mode == AllBars || (mode == DamagedBars && damaged);
    shown.ValueBars = mode != NoBars;
    return shown;
}

IntRect BoundsDecorationHost::DecorationRect(const SimEntity& entity, const WorldRenderer& renderer) const {
    return bounds_->DecorationRect(entity, renderer).BoundingRect();
}

RenderableList BoundsDecorationHost::ScreenRenderables(const SimEntity& entity, WorldRenderer& renderer) {
    RenderableList renderables;
    if (entity.World().HiddenFromViewer(entity)) return renderables;
    const Shown shown = ShownNow(entity);
    if (!shown.SelectionBox && !shown.Health && !shown.ValueBars) return renderables;
    const IntRect rect = DecorationRect(entity, renderer);
    if (rect.Width == 0 || rect.Height == 0) return renderables;
    if (shown.SelectionBox)
        renderables.push_back(std::make_shared<const BoxBracketsItem>(entity, rect, config_->SelectionBoxColour));
    if (shown.Health || shown.ValueBars)
        renderables.push_back(std::make_shared<const EntityBarsItem>(subject_, rect, shown.Health, shown.ValueBars));
    return renderables;
}

const TypeInfo& BoundsDecorationHost::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<BoundsDecorationHost>("BoundsDecorationHost").Interface<ScreenProvider>();
    return info;
}

} // namespace Veltor::Common
