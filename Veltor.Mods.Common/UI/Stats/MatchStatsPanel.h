#pragma once

// The statistics view of a running match: the playing participants grouped
// by team (a group's header only when there are several groups), each row
// with the name, the faction (the real one only once the viewer may know
// it) and the experience score, then the spectators; the rows of other
// connected humans offer a mute toggle and a kick button (a direct kick or
// a vote, confirmed first), and for a playing local participant an
// objective strip on top shows the outcome. Rows are built once; the
// callbacks of PlayerListCallbacks keep them current.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class FrameCommandManager;
class ParticipantObject;
class SessionInfo;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class MatchStatsPanel final : public WidgetLogic {
public:
    using HideMenuAction = std::function<void(bool hide)>;
    using CloseMenuAction = std::function<void()>;

    static constexpr std::string_view PlayerListId = "PLAYER_LIST";
    static constexpr std::string_view StatsHeaderId = "STATS_HEADERS";
    static constexpr std::string_view MuteHeaderId = "MUTE";
    static constexpr std::string_view ObjectiveStripId = "OBJECTIVE";
    static constexpr std::string_view ObjectiveCheckId = "STATS_CHECKBOX";
    static constexpr std::string_view ObjectiveStatusId = "STATS_STATUS";
    static constexpr std::string_view TeamTemplateId = "TEAM_TEMPLATE";
    static constexpr std::string_view PlayerTemplateId = "PLAYER_TEMPLATE";
    static constexpr std::string_view SpectatorTemplateId = "SPECTATOR_TEMPLATE";
    // Children of the team header row.
    static constexpr std::string_view TeamNameId = "TEAM";
    static constexpr std::string_view TeamScoreId = "TEAM_SCORE";
    // Children of the player and spectator rows.
    static constexpr std::string_view NameId = "NAME";
    static constexpr std::string_view FlagId = "FACTIONFLAG";
    static constexpr std::string_view FactionId = "FACTION";
    static constexpr std::string_view ScoreId = "SCORE";
    static constexpr std::string_view MuteId = "MUTE";
    static constexpr std::string_view KickId = "KICK";

    // Window arguments.
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view ManagerArgument = "orderManager";
    static constexpr std::string_view HideMenuArgument = "hideMenu";
    static constexpr std::string_view CloseMenuArgument = "closeMenu";

    // Texts.
    static constexpr std::string_view TeamKey = "label-team-name";
    static constexpr std::string_view TeamArgument = "team";
    static constexpr std::string_view NoTeamKey = "label-no-team";
    static constexpr std::string_view SpectatorsKey = "label-spectators";
    static constexpr std::string_view MutedKey = "label-unmute-player";
    static constexpr std::string_view NotMutedKey = "label-mute-player";
    static constexpr std::string_view VoteTooltipKey = "button-vote-kick-player";
    static constexpr std::string_view KickTooltipKey = "button-kick-player";
    static constexpr std::string_view WonKey = "label-mission-accomplished";
    static constexpr std::string_view LostKey = "label-mission-failed";
    static constexpr std::string_view PlayingKey = "label-mission-in-progress";
    // Between the shown and the real faction's names.
    static constexpr std::string_view FactionOpen = " (";
    static constexpr std::string_view FactionClose = ")";

    // NullReferenceError for a missing list, header, strip, template or
    // row child the rows need.
    MatchStatsPanel(WidgetNode& widget, SimulationWorld& world, FrameCommandManager& manager, HideMenuAction hideMenu,
                    CloseMenuAction closeMenu);

    static std::unique_ptr<MatchStatsPanel> Create(WidgetNode& widget, SimulationWorld& world,
                                                   FrameCommandManager& manager, const HideMenuAction& hideMenu,
                                                   const CloseMenuAction& closeMenu) {
        return std::make_unique<MatchStatsPanel>(widget, world, manager, hideMenu, closeMenu);
    }

    // The participant's experience score; 0 without statistics.
    static int32_t ScoreOf(const ParticipantObject& participant);
    // The playing participants grouped by the team of their clients, each
    // group by score and the groups by their total, highest first (ties
    // keep participant order).
    static std::vector<std::pair<int32_t, std::vector<const ParticipantObject*>>>
    TeamGroups(const SimulationWorld& world, const SessionInfo* session);
    // The shown faction's name, or (revealed) the real one, with the real
    // one after the shown one when they differ.
    static std::string FactionText(const ParticipantObject& participant, bool revealed);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
