/*
 * Gathers what is drawn over an entity on the screen: selection box, status bars, target line and
 * the decorations attached to it. Created sorts the decorations into two lists, which must happen
 * before any is drawn. At each render ShownNow settles which parts apply from the selection, the
 * modifier key, the status bar setting and the highlight, and RenderAll yields those parts in a
 * fixed order. Each decoration gets the host itself, through which it asks for its origin.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationHost.h"

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/DrawItems/TargetLineItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationHostConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/EntityDecoration.h"
#include "Veltor.Mods.Common/Health/DamageState.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <memory>
#include <optional>
#include <utility>

namespace Veltor::Common {

namespace DecorationHostDetail {

constexpr int32_t NoBars = 0;
// Mode in which the health bar is limited to entities that are not intact; the value bars do not
// look at damage.
constexpr int32_t DamagedBars = 1;
constexpr int32_t AllBars = 2;

bool IsSelected(const SimulationWorld& world, const SimEntity& entity) {
    // A world may have no marked set; nothing is selected then.
    const MarkedEntitySet* marked = world.MarkedEntities();
    return marked != nullptr && marked->Contains(entity);
}

bool IsHighlighted(const SimulationWorld& world, const SimEntity& entity) {
    // The selection set is a component of the world's own entity. Without that entity or that
    // component nothing counts as highlighted.
    const SimEntity* worldEntity = world.WorldEntity();
    const SelectionSet* selection = worldEntity != nullptr ? worldEntity->GetOrDefault<SelectionSet>() : nullptr;
    return selection != nullptr && selection->IsMarked(entity);
}

// Step 3's conditions but the selection, decided before the line's
// sequence is made, which most frames do not need.
bool TargetLinesShown(const DecorationHost& host, const SimulationWorld& world) {
    // Without a local participant there are no options to ask, so the lookup is skipped.
    if (world.LocalParticipant() == nullptr) return false;
    const DeveloperOptions* options = host.ViewerOptions(world);
    return options != nullptr && options->Enabled() && options->TargetLines() && !CompactLayoutSwitch::InUse();
}

} // namespace DecorationHostDetail

const TypeInfo& DecorationHostConfig::StaticType() {
    using C = DecorationHostConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DecorationHostConfig")
                                      .Base<ComponentConfig>()
                                      .Field("SelectionBoxColour", &C::SelectionBoxColour)
                                      .Field("DrawSelectionBox", &C::DrawSelectionBox);
    return info;
}

void DecorationHost::Created(SimEntity& entity) {
    // Both lists are rebuilt from nothing, so that a second call leaves no duplicates.
    all_.clear();
    alwaysShown_.clear();
    for (EntityDecoration& decoration : entity.All<EntityDecoration>()) {
        all_.push_back(&decoration);
        // RequiresSelection is asked only here. A decoration that changed its answer later would
        // stay in the list it was first put in.
        if (!decoration.RequiresSelection()) alwaysShown_.push_back(&decoration);
    }
}

DecorationHost::Shown DecorationHost::ShownNow(const SimEntity& entity) const {
    using namespace DecorationHostDetail;
    const SimulationWorld& world = entity.World();
    const bool match = world.Kind() == WorldKind::Match;
    Shown shown;
    shown.Selected = IsSelected(world, entity);
    // The key counts only in a match; in other kinds of world the bars depend on selection and
    // highlight alone.
    const bool modifier = match && HasModifier(CurrentModifiers(), ModifierKeys::Alt);
    // The status bar setting is consulted only for an unselected entity in a match with the key
    // up. In the other cases both bars go on or off together.
    if (modifier || shown.Selected || !match) {
        shown.Health = shown.ValueBars = modifier || shown.Selected;
    } else {
        const int32_t mode = world.GameSettingsSection().StatusBarMode;
        const bool damaged = entity.DamageState() != static_cast<int32_t>(DamageState::Intact);
        // For an intact entity mode 1 gives no health bar but does give the value bars; once it is
        // damaged it gets both. Mode 0 gives neither and mode 2 both.
        shown.Health = mode == AllBars || (mode == DamagedBars && damaged);
        shown.ValueBars = mode != NoBars;
    }
    // The highlight can only add bars, so it is looked up just when one of them is still off.
    if (!(shown.Health && shown.ValueBars) && IsHighlighted(world, entity)) shown.Health = shown.ValueBars = true;
    shown.SelectionBox = shown.Selected && config_->DrawSelectionBox;
    return shown;
}

// The order of the parts is the order in which the caller receives them: box, bars, line, then
// decorations. Items are moved out of the inner sequences, so each pointer is handed on without a
// copy.
Generator<RenderablePtr> DecorationHost::RenderAll(const SimEntity& entity, WorldRenderer& renderer) {
    using DecorationHostDetail::TargetLinesShown;
    // Tested before everything else, so a hidden entity does not give itself away by a box or a
    // bar.
    if (entity.World().HiddenFromViewer(entity)) co_return;
    const Shown shown = ShownNow(entity);
    if (shown.SelectionBox)
        for (RenderablePtr& item : RenderSelectionBox(entity, renderer, config_->SelectionBoxColour))
            co_yield std::move(item);
    if (shown.Health || shown.ValueBars)
        for (RenderablePtr& item : RenderBars(entity, renderer, shown.Health, shown.ValueBars))
            co_yield std::move(item);
    if (shown.Selected && TargetLinesShown(*this, entity.World()))
        for (RenderablePtr& item : TargetLine(entity)) co_yield std::move(item);
    const Viewport& viewport = renderer.Viewport();
    // Below the minimum zoom only the decorations are left out; the box, the bars and the line
    // have already been yielded by this point. Moving the test up would drop those too.
    if (viewport.Zoom() < viewport.MinZoom()) co_return;
    // The full list already contains the decorations that need no selection, so one list is walked
    // and none is drawn twice.
    for (EntityDecoration* decoration : shown.Selected ? all_ : alwaysShown_)
        for (RenderablePtr& item : decoration->Render(entity, renderer, *this)) co_yield std::move(item);
}

RenderableList DecorationHost::ScreenRenderables(const SimEntity& entity, WorldRenderer& renderer) {
    RenderableList renderables;
    // Walks the sequence to its end, so the returned list no longer depends on the entity or
    // renderer references the sequence holds.
    for (RenderablePtr& item : RenderAll(entity, renderer)) renderables.push_back(std::move(item));
    return renderables;
}

// One segment per leg, so that the line reads as a chain of stops.
Generator<RenderablePtr> DecorationHost::TargetLine(const SimEntity& entity) const {
    // Empty until the first position, which only starts the line. Positions A, B and C give the
    // segments A to B and B to C, and a lone A gives none.
    std::optional<Int3Position> previous;
    for (const Int3Position& position : TargetLinePositions(entity)) {
        if (previous)
            co_yield std::make_shared<const TargetLineItem>(*previous, position, ArgbColor(TargetLineColour),
                                                            TargetLineThickness, TargetLineEndSize);
        previous = position;
    }
}

// Turns a margin into a shift toward the inside of the rectangle. A margin of 2, 3 stays 2, 3 at
// the top left, becomes -2, 3 at the top right and -2, -3 at the bottom right.
Int2Pair DecorationHost::DecorationMarginOffset(std::string_view position, Int2Pair margin) noexcept {
    if (position == TopLeft) return margin;
    if (position == TopRight) return {-margin.X, margin.Y};
    if (position == BottomLeft) return {margin.X, -margin.Y};
    if (position == BottomRight) return {-margin.X, -margin.Y};
    // The top anchor has no side to move away from, so the horizontal part is dropped.
    if (position == Top) return {0, margin.Y};
    // Any other name, a misspelt one included, gets no margin and raises no error.
    return {};
}

// Starts at the entity's centre, so that the first leg leaves from where it stands. An entity that
// is dead, out of the world or idle yields nothing, and so has no line.
Generator<Int3Position> DecorationHost::TargetLinePositions(const SimEntity& entity) {
    if (!entity.InWorld() || entity.IsDead()) co_return;
    // The shared pointer keeps the action alive while the sequence is suspended between two
    // positions.
    const std::shared_ptr<EntityAction> action = entity.CurrentAction();
    if (action == nullptr) co_return;
    co_yield entity.CenterPosition();
    // Nodes without a target are skipped, and the line then joins their neighbours directly.
    for (const TargetLineNode& node : TargetLineNodesOf(action, entity))
        if (node.Target.Kind() != TargetKind::None) co_yield node.Target.CenterPosition();
}

const DeveloperOptions* DecorationHost::ViewerOptions(const SimulationWorld& world) const {
    // Once found, the options are kept and returned without asking the world again. A failed
    // lookup is not kept, so the search is repeated until the local participant has an entity with
    // such a component; callers must expect null until then.
    if (viewerOptions_ != nullptr) return viewerOptions_;
    const ParticipantObject* local = world.LocalParticipant();
    const SimEntity* own = local != nullptr ? local->ParticipantEntity() : nullptr;
    if (own != nullptr) viewerOptions_ = own->GetOrDefault<DeveloperOptions>();
    return viewerOptions_;
}

const TypeInfo& DecorationHost::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DecorationHost>("DecorationHost").Interface<ScreenProvider>().Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
