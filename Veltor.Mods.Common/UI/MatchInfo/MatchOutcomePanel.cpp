/*
 * Stores callbacks in the outcome widgets, so that texts, colours and visibility are worked out
 * from the world whenever a callback is called. The constructor alone touches the widget tree; the
 * static helpers only read the world, and Sides picks the participants that HasOutcome, WinnerText
 * and the rows share. The callbacks hold plain pointers to the world and its participants, which
 * must live as long as the callbacks can be called. The set of rows is fixed at construction,
 * while what a row says follows its participant.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/MatchOutcomePanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <optional>

namespace Veltor::Common {

namespace {

// A watched replay whose recording has been played to its last frame.
bool ReplayPlayedOut(const SimulationWorld& world) {
    // Casting a null pointer gives null, so a world with no command manager and one with another
    // kind of manager both end at the next check.
    const auto* manager = dynamic_cast<const FrameCommandManager*>(world.CommandManager());
    if (manager == nullptr) return false;
    const auto* replay = dynamic_cast<const ReplayConnection*>(&manager->Connection());
    // With a last frame of 1200, frame 1199 still counts as playing and 1200 as played out. A
    // connection that is no replay gives false.
    return replay != nullptr && manager->NetworkFrame() >= replay->LastFrame();
}

std::string ResultText(int32_t outcome) {
    switch (outcome) {
    case IndexedEntryList::Undecided: return LocalizeText(MatchOutcomePanel::PlayingKey);
    case IndexedEntryList::Won: return LocalizeText(MatchOutcomePanel::WonKey);
    // Any value other than undecided and won reads as lost. ResultColour falls back the same way,
    // so text and colour agree.
    default: return LocalizeText(MatchOutcomePanel::LostKey);
    }
}

ArgbColor ResultColour(int32_t outcome) {
    switch (outcome) {
    case IndexedEntryList::Undecided: return ArgbColor(MatchOutcomePanel::PlayingColour);
    case IndexedEntryList::Won: return ArgbColor(MatchOutcomePanel::WonColour);
    default: return ArgbColor(MatchOutcomePanel::LostColour);
    }
}

} // namespace

std::vector<ParticipantObject*> MatchOutcomePanel::Sides(const SimulationWorld& world) {
    std::vector<ParticipantObject*> sides;
    for (ParticipantObject* participant : world.Participants())
        if (participant->Playable() && !participant->IsNonCombatant() && !participant->Spectating())
            sides.push_back(participant);
    return sides;
}

bool MatchOutcomePanel::HasOutcome(const SimulationWorld& world) {
    // The end of the match counts even when no side has a result; otherwise one decided side is
    // enough, and an empty list of sides gives false.
    if (world.GameOver() || ReplayPlayedOut(world)) return true;
    const std::vector<ParticipantObject*> sides = Sides(world);
    return std::any_of(sides.begin(), sides.end(),
                       [](const ParticipantObject* p) { return p->Outcome() != IndexedEntryList::Undecided; });
}

std::string MatchOutcomePanel::WinnerText(const SimulationWorld& world) {
    std::vector<std::string> winners;
    bool undecided = false;
    for (const ParticipantObject* side : Sides(world)) {
        if (side->Outcome() == IndexedEntryList::Won) winners.push_back(side->PlayerName());
        if (side->Outcome() == IndexedEntryList::Undecided) undecided = true;
    }
    // One winner is enough for a winner text, even while other sides are undecided. Winners A and
    // B give the names "A, B" and the plural key.
    if (!winners.empty()) {
        const std::string names = fmt::format("{}", fmt::join(winners, ", "));
        return LocalizeText(winners.size() == 1 ? WinnerKey : WinnersKey, {PlayersArgument, names});
    }
    if (!undecided) return LocalizeText(NoWinnerKey);
    // The conditional binds looser than the or: either kind of ending gives the undecided text, a
    // match still running the empty string.
    return world.GameOver() || ReplayPlayedOut(world) ? LocalizeText(UndecidedKey) : std::string();
}

MatchOutcomePanel::MatchOutcomePanel(WidgetNode& widget, SimulationWorld& world) {
    const SimulationWorld* shown = &world;
    const auto showWithOutcome = [shown](WidgetNode& part) {
        // The widget's own Visible flag still counts, so a part switched off by it stays hidden
        // after an outcome.
        part.IsVisible = [&part, shown] { return part.Visible && HasOutcome(*shown); };
    };
    showWithOutcome(RequireJoinChild<WidgetNode>(widget, OutcomeBoxId));
    if (WidgetNode* statistics = widget.GetById(StatisticsId)) showWithOutcome(*statistics);

    RequireJoinChild<TextLabelControl>(widget, WinnerLabelId).TextSource = [shown]() -> std::optional<std::string> {
        return WinnerText(*shown);
    };

    // Without objectives to list (a spectator has none) their list is not
    // shown empty.
    if (WidgetNode* objectives = widget.GetById(ObjectivesId))
        objectives->IsVisible = [objectives] { return objectives->Visible && !objectives->Children().empty(); };

    auto& results = RequireJoinChild<WidgetNode>(widget, ResultsId);
    // The template is a child of the container, so it must be cloned before RemoveChildren; the
    // rows are then made from this clone.
    const std::shared_ptr<WidgetNode> rowTemplate = RequireJoinChild<WidgetNode>(results, RowTemplateId).Clone();
    results.RemoveChildren();
    int32_t y = 0;
    for (ParticipantObject* side : Sides(world)) {
        std::shared_ptr<WidgetNode> row = rowTemplate->Clone();
        row->Bounds.Y = y;
        row->Visible = true;
        // Rows stack by the template's height: at 25, the first three lie at 0, 25 and 50.
        y += rowTemplate->Bounds.Height;
        const ParticipantObject* participant = side;
        RequireJoinChild<TextLabelControl>(*row, NameLabelId).TextSource =
            [participant]() -> std::optional<std::string> { return participant->PlayerName(); };
        if (auto* colour = row->GetById<ColourBlockControl>(ColourBlockId))
            colour->ColourSource = [participant] { return participant->Colour(); };
        auto& result = RequireJoinChild<TextLabelControl>(*row, ResultLabelId);
        result.TextSource = [participant]() -> std::optional<std::string> {
            return ResultText(participant->Outcome());
        };
        result.TextColourSource = [participant] { return ResultColour(participant->Outcome()); };
        // The move leaves row null, so every use of it has to come before this line.
        results.AddChild(std::move(row));
    }
}

const TypeInfo& MatchOutcomePanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MatchOutcomePanel>("MatchOutcomePanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &MatchOutcomePanel::Create);
    return info;
}

} // namespace Veltor::Common
