/*
 * Builds the whole score list once, in the constructor: team headers, participant rows and
 * spectator rows, all cloned from templates inside the list itself. TeamGroups fixes the grouping
 * and order at that moment, while names and scores are handed over as callbacks that read the
 * participants afresh on each call. One shared header state links the objective strip and the
 * participant and spectator rows to the panel's menu actions. ScoreOf serves both the sorting and
 * the displayed numbers, so the two use the same rule.
 */
#include "Veltor.Mods.Common/UI/Stats/MatchStatsPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Stats/PlayerListCallbacks.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <algorithm>
#include <numeric>

namespace Veltor::Common {

namespace {

using StatsCallbacks = PlayerListCallbacks;

std::shared_ptr<WidgetNode> StatsHeaderRow(const WidgetNode& rowTemplate) {
    return ListRowControl::FromTemplate(
        &rowTemplate, [] { return false; }, StatsCallbacks::SpectatorHeaderClick());
}

int32_t StatsSum(const std::vector<const ParticipantObject*>& members) {
    int32_t sum = 0;
    for (const ParticipantObject* member : members) sum += MatchStatsPanel::ScoreOf(*member); // wraps as scores do
    return sum;
}

} // namespace

MatchStatsPanel::MatchStatsPanel(WidgetNode& widget, SimulationWorld& world, FrameCommandManager& manager,
                                 HideMenuAction hideMenu, CloseMenuAction closeMenu) {
    auto& list = RequireJoinChild<ScrollAreaControl>(widget, PlayerListId);
    WidgetNode& header = RequireJoinChild<WidgetNode>(widget, StatsHeaderId);
    WidgetNode& strip = RequireJoinChild<WidgetNode>(widget, ObjectiveStripId);

    // The state holds plain addresses of the manager and the world, so both must outlive
    // everything that still uses it.
    auto panel = std::make_shared<StatsCallbacks::PanelState>();
    panel->Manager = &manager;
    panel->World = &world;
    // Only mode 1 passes true to hideMenu; the mode itself is returned unchanged. Either menu
    // action may be empty, hence the checks before the calls.
    panel->Mode = [hideMenu](int32_t mode) {
        if (hideMenu) hideMenu(mode == 1);
        return mode;
    };
    panel->Restore = [closeMenu](int32_t) {
        if (closeMenu) closeMenu();
    };
    std::shared_ptr<StatsCallbacks::HeaderState> local = StatsCallbacks::MakeHeaderState(panel);

    ParticipantObject* localParticipant = world.LocalParticipant();
    // Without a playing local participant the objective strip goes and its space is given to the
    // list, whose bottom edge stays put: with a strip 40 high, a list at Y 100 and 300 high moves
    // to Y 60 and 340 high, ending at 400 both times.
    if (localParticipant == nullptr || localParticipant->IsNonCombatant()) {
        const int32_t height = strip.Bounds.Height;
        strip.Visible = false;
        header.Bounds.Y -= height;
        list.Bounds.Y -= height;
        list.Bounds.Height += height;
    } else {
        StatsCallbacks::StatusTexts texts{LocalizeText(WonKey), LocalizeText(LostKey), LocalizeText(PlayingKey)};
        // Stays an empty function when the participant has no entries, so InstallHeader can be
        // handed either case.
        std::function<std::vector<std::string>()> entries;
        if (localParticipant->HasEntries())
            entries = [localParticipant] {
                // Gathered anew on each call, giving an empty list when no entry list is found.
                // The names texts and list hide the outer variables here.
                std::vector<std::string> texts;
                if (const IndexedEntryList* list = EntryListOf(localParticipant))
                    for (const IndexedEntry& entry : list->Entries()) texts.push_back(entry.Text);
                return texts;
            };
        StatsCallbacks::InstallHeader(RequireJoinChild<ToggleBoxControl>(strip, ObjectiveCheckId),
                                      RequireJoinChild<TextLabelControl>(strip, ObjectiveStatusId), local,
                                      std::move(texts), std::move(entries));
    }

    const SessionInfo* session = manager.Session();
    // Stays false without a session too, so the mute heading is then hidden as well. That heading
    // is optional in the layout, unlike the children fetched with RequireJoinChild.
    bool othersToMute = false;
    if (session != nullptr)
        for (const SessionClient& client : session->Clients)
            othersToMute = othersToMute || StatsCallbacks::CanBeActedOn(client, local->LocalClient);
    if (!othersToMute)
        if (WidgetNode* muteHeader = header.GetById(MuteHeaderId)) muteHeader->Visible = false;

    // The templates are children of the list, so they have to be cloned before RemoveChildren
    // empties it.
    const std::shared_ptr<WidgetNode> teamTemplate = RequireJoinChild<WidgetNode>(list, TeamTemplateId).Clone();
    const std::shared_ptr<WidgetNode> playerTemplate = RequireJoinChild<WidgetNode>(list, PlayerTemplateId).Clone();
    const std::shared_ptr<WidgetNode> spectatorTemplate =
        RequireJoinChild<WidgetNode>(list, SpectatorTemplateId).Clone();
    local->MutedTooltip = LocalizeText(MutedKey);
    local->UnmutedTooltip = LocalizeText(NotMutedKey);
    local->ActionTooltipP = LocalizeText(VoteTooltipKey);
    local->ActionTooltipQ = LocalizeText(KickTooltipKey);
    list.RemoveChildren();

    const auto groups = TeamGroups(world, session);
    for (const auto& [team, members] : groups) {
        // A single group gets no heading, so a match where everyone shares one team value shows
        // just the participant rows. Team values of 0 or below are headed with the text for no
        // team.
        if (groups.size() > 1) {
            std::shared_ptr<WidgetNode> row = StatsHeaderRow(*teamTemplate);
            std::string name = team > 0 ? LocalizeText(TeamKey, {TeamArgument, team}) : LocalizeText(NoTeamKey);
            // The callback owns a copy of the members because groups ends with the constructor. It
            // returns the single scores and leaves their sum to the receiver; the participants
            // themselves must outlive the row.
            StatsCallbacks::InstallGroup(RequireJoinChild<TextLabelControl>(*row, TeamNameId),
                                         RequireJoinChild<TextLabelControl>(*row, TeamScoreId), std::move(name),
                                         [members = members] {
                                             std::vector<int32_t> scores;
                                             for (const ParticipantObject* member : members)
                                                 scores.push_back(ScoreOf(*member));
                                             return scores;
                                         });
            list.AddChild(std::move(row));
        }
        for (const ParticipantObject* member : members) {
            std::shared_ptr<WidgetNode> row = playerTemplate->Clone();
            auto& nameLabel = RequireJoinChild<TextLabelControl>(*row, NameId);
            nameLabel.TextSource = [member]() -> std::optional<std::string> { return member->PlayerName(); };
            // Decided once per row: the faction text is captured ready-made below and, unlike the
            // name and the score, does not follow later changes.
            const bool revealed = StatsCallbacks::ShowsRealFaction(localParticipant, *member);
            RequireJoinChild<TextLabelControl>(*row, FactionId).TextSource =
                [text = FactionText(*member, revealed)]() -> std::optional<std::string> { return text; };
            StatsCallbacks::InstallParticipantRow(
                {&nameLabel, &RequireJoinChild<PictureControl>(*row, FlagId),
                 &RequireJoinChild<TextLabelControl>(*row, ScoreId), &RequireJoinChild<ToggleBoxControl>(*row, MuteId),
                 &RequireJoinChild<ClickableControl>(*row, KickId)},
                *member, local, [member]() -> std::optional<int32_t> { return ScoreOf(*member); });
            list.AddChild(std::move(row));
        }
    }

    // Clients without a slot count as spectators. Their index is kept rather than their address,
    // so the rows do not depend on where the session stores its clients.
    std::vector<int32_t> spectators;
    if (session != nullptr)
        for (const SessionClient& client : session->Clients)
            if (!client.Slot.has_value()) spectators.push_back(client.Index);
    // Ends the constructor early, so anything added further down is skipped when nobody is
    // watching.
    if (spectators.empty()) return;
    std::shared_ptr<WidgetNode> spectatorHeader = StatsHeaderRow(*teamTemplate);
    StatsCallbacks::InstallSpectatorHeader(RequireJoinChild<TextLabelControl>(*spectatorHeader, TeamNameId),
                                           LocalizeText(SpectatorsKey));
    // The team template is reused for this heading, but spectators have no score; a template
    // without the score label is accepted here.
    if (auto* score = spectatorHeader->GetById<TextLabelControl>(TeamScoreId)) score->Visible = false;
    list.AddChild(std::move(spectatorHeader));
    for (int32_t index : spectators) {
        std::shared_ptr<WidgetNode> row = spectatorTemplate->Clone();
        StatsCallbacks::InstallSpectatorRow({&RequireJoinChild<TextLabelControl>(*row, NameId),
                                             &RequireJoinChild<ToggleBoxControl>(*row, MuteId),
                                             &RequireJoinChild<ClickableControl>(*row, KickId)},
                                            index, local);
        list.AddChild(std::move(row));
    }
}

// A participant without statistics counts as 0 and therefore sorts level with one that has scored
// nothing.
int32_t MatchStatsPanel::ScoreOf(const ParticipantObject& participant) {
    const ParticipantStatistics* statistics = ParticipantStatistics::Of(&participant);
    return statistics != nullptr ? statistics->Score() : 0;
}

// With A (team 1, 50 points), B (team 2, 70) and C (team 1, 40), the participants sort as B, A, C.
// The groups are first found as team 2 and then team 1, and the sums of 70 and 90 put team 1 in
// front. Non-combatants and participants that are not playable are left out.
std::vector<std::pair<int32_t, std::vector<const ParticipantObject*>>>
MatchStatsPanel::TeamGroups(const SimulationWorld& world, const SessionInfo* session) {
    std::vector<const ParticipantObject*> playing;
    for (const ParticipantObject* participant : world.Participants())
        if (!participant->IsNonCombatant() && participant->Playable()) playing.push_back(participant);
    std::stable_sort(playing.begin(), playing.end(),
                     [](const ParticipantObject* a, const ParticipantObject* b) { return ScoreOf(*a) > ScoreOf(*b); });
    std::vector<std::pair<int32_t, std::vector<const ParticipantObject*>>> groups;
    // Walking the sorted participants leaves each group in falling score order without a second
    // sort.
    for (const ParticipantObject* participant : playing) {
        const int32_t team = StatsCallbacks::TeamOf(*participant, session);
        auto found = std::find_if(groups.begin(), groups.end(), [team](const auto& g) { return g.first == team; });
        if (found == groups.end())
            groups.push_back({team, {participant}});
        else
            found->second.push_back(participant);
    }
    // Being stable, this keeps groups with equal sums in the order they were found, so the one
    // with the higher single score comes first.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return StatsSum(a.second) > StatsSum(b.second); });
    return groups;
}

// An unrevealed participant gives only the displayed faction. A revealed one displayed as "Any"
// but really "North" gives both, the real name between FactionOpen and FactionClose. The
// comparison uses the untranslated names, so two factions that happen to share a translation still
// show both.
std::string MatchStatsPanel::FactionText(const ParticipantObject& participant, bool revealed) {
    const std::string shown = LocalizeText(participant.DisplayFactionName());
    if (!revealed) return shown;
    const std::string real = LocalizeText(participant.FactionName());
    if (participant.DisplayFactionName() == participant.FactionName()) return real;
    return shown + std::string(FactionOpen) + real + std::string(FactionClose);
}

const TypeInfo& MatchStatsPanel::StaticType() {
    // Registered as MatchStatsPanelLogic, not under the class's own name; the argument keys stand
    // in the order of the constructor's parameters.
    static const TypeInfo& info =
        TypeInfo::Describe<MatchStatsPanel>("MatchStatsPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument, ManagerArgument, HideMenuArgument, CloseMenuArgument},
                         &MatchStatsPanel::Create);
    return info;
}

} // namespace Veltor::Common
