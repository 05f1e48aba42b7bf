/*
 * Ties four level buttons to the selected own entities through one cached list of entity and
 * component pairs. The disabled and visible queries refresh that list; the highlight and the click
 * only read it, so they work on what the last refresh left. A click checks ownership again, sets
 * the predicted level and issues a command, and the highlight follows the predicted level.
 */
#include "Veltor.Mods.Common/UI/InGame/StateLevelBarLogic.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Mods.Common/Orders/StateLevelComponent.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <algorithm>
#include <string>

namespace Veltor::Common {

StateLevelBarLogic::StateLevelBarLogic(WidgetNode& widget, SimulationWorld& world) : world_(&world) {
    // Called for its failure alone: a world without a selection is refused here and not at a
    // button's first query.
    SelectionSet::OfWorld(world);
    for (int32_t level = 0; level < static_cast<int32_t>(ButtonIds.size()); ++level)
        if (auto* button = widget.FindDescendantAs<ClickableControl>(ButtonIds[static_cast<size_t>(level)]))
            BindButton(*button, level);
}

void StateLevelBarLogic::BindButton(ClickableControl& button, int32_t level) {
    // A level outside 0 to 3 throws here, a negative one too, since the cast makes it a huge
    // index. The slot of an absent button stays null.
    buttons_.at(static_cast<size_t>(level)) = &button;
    BindViewportOverlay(button);
    button.IsDisabled = [this] {
        RefreshSelection();
        return levelPairs_.empty();
    };
    // State levels are a game's own rules: while nothing selected shows in
    // the bar, its buttons are not shown at all.
    button.IsVisible = [this, &button] {
        // The button's own Visible flag still counts, so a button switched off there stays hidden
        // even with pairs present.
        RefreshSelection();
        return button.Visible && !levelPairs_.empty();
    };
    button.EmphasisCheck = [this, level] { return IsHighlighted(level); };
    button.Activated = [this, level] { SetLevel(level); };
}

bool StateLevelBarLogic::IsOwnedEntity(const SimEntity& entity) const {
    // Without the null test an unowned entity would match a world that has no local participant,
    // null against null.
    return entity.Owner() != nullptr && entity.Owner() == world_->LocalParticipant() && entity.InWorld();
}

void StateLevelBarLogic::RefreshSelection() {
    const SelectionSet& selection = SelectionSet::OfWorld(*world_);
    if (selection.ChangeCount() == selectionStamp_) return;
    levelPairs_.clear();
    for (SimEntity* entity : selection.Selected()) {
        if (entity == nullptr || !IsOwnedEntity(*entity)) continue;
        // An entity with two showing components gives two pairs. The shared pointer keeps the
        // entity alive beside the bare component pointer.
        for (StateLevelComponent& component : entity->All<StateLevelComponent>())
            if (component.ShowsInBar()) levelPairs_.push_back({entity->shared_from_this(), &component});
    }
    // Stored last, so a rebuild cut short by an exception is done again at the next query.
    selectionStamp_ = selection.ChangeCount();
}

bool StateLevelBarLogic::IsHighlighted(int32_t level) const {
    // One match is enough: enabled components at levels 1 and 3 light both of those buttons.
    return std::any_of(levelPairs_.begin(), levelPairs_.end(), [level](const LevelPair& pair) {
        return !pair.Component->IsStateLevelDisabled() && pair.Component->PredictedLevel() == level;
    });
}

void StateLevelBarLogic::SetLevel(int32_t level) {
    UnsyncedRegion::Run(world_, [&] {
        for (const LevelPair& pair : levelPairs_) {
            // The pairs follow the selection's changes; an entity may have
            // left the world before the selection dropped it.
            if (!IsOwnedEntity(*pair.Entity)) continue;
            if (!pair.Component->IsStateLevelDisabled()) pair.Component->SetPredictedLevel(level);
            CommandRecord command = CommandRecord::CreateBasic(std::string(LevelCommandName), pair.Entity, false);
            command.SetExtraData(static_cast<uint32_t>(level));
            world_->IssueCommand(command);
        }
    });
}

const TypeInfo& StateLevelBarLogic::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StateLevelBarLogic>("StateLevelBarLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &StateLevelBarLogic::Create);
    return info;
}

} // namespace Veltor::Common
