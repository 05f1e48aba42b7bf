#pragma once

// The outcome screen's verdict: who won the match, and a row per side with
// its name, colour and result (won, lost, still playing). The outcome box
// and the statistics show only once there is an outcome to tell: a side's
// match is decided, the match is over, or a watched replay has played to
// its end. A watched match that goes on shows no empty outcome box nor a
// statistics choice over the map, nor an empty list of objectives.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class MatchOutcomePanel final : public WidgetLogic {
public:
    // What shows only with an outcome: the box that holds the verdict, and
    // the statistics (when the view has them).
    static constexpr std::string_view OutcomeBoxId = "OUTCOME_BOX";
    static constexpr std::string_view StatisticsId = "MATCH_STATS";
    static constexpr std::string_view WinnerLabelId = "OUTCOME_WINNER";
    static constexpr std::string_view ResultsId = "OUTCOME_RESULTS";
    static constexpr std::string_view RowTemplateId = "RESULT_TEMPLATE";
    static constexpr std::string_view NameLabelId = "PLAYER";
    static constexpr std::string_view ColourBlockId = "PLAYER_COLOR";
    static constexpr std::string_view ResultLabelId = "RESULT";
    // The objectives' list, when the widget holds one: shown only with rows.
    static constexpr std::string_view ObjectivesId = "OBJECTIVES_PANEL";
    static constexpr std::string_view WorldArgument = "world";

    static constexpr std::string_view WinnerKey = "outcome-winner";
    static constexpr std::string_view WinnersKey = "outcome-winners";
    static constexpr std::string_view NoWinnerKey = "outcome-no-winner";
    static constexpr std::string_view UndecidedKey = "outcome-undecided";
    static constexpr std::string_view WonKey = "outcome-result-won";
    static constexpr std::string_view LostKey = "outcome-result-lost";
    static constexpr std::string_view PlayingKey = "outcome-result-playing";
    // The argument that names the winners in the two winner texts.
    static constexpr std::string_view PlayersArgument = "players";

    static constexpr uint32_t WonColour = 0xFF32CD32u;
    static constexpr uint32_t LostColour = 0xFFFF0000u;
    static constexpr uint32_t PlayingColour = 0xFFFFFFFFu;

    // NullReferenceError for a missing outcome box, winner label, results
    // container or row template (a template without a name or result label
    // too).
    MatchOutcomePanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<MatchOutcomePanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<MatchOutcomePanel>(widget, world);
    }

    // The participants that play for a result, in the world's order.
    static std::vector<ParticipantObject*> Sides(const SimulationWorld& world);
    // Whether there is an outcome to show (see above).
    static bool HasOutcome(const SimulationWorld& world);
    // Who won, or that nobody did once every side is decided, or that the
    // match was left undecided; empty while it goes on.
    static std::string WinnerText(const SimulationWorld& world);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
