#pragma once

// Where the notifiers' notices go: the world entity's spoken and written
// notices and its timed highlights (none without them).

#include <string_view>

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
}

namespace Veltor::Common {

class TimedHighlightList;

inline constexpr std::string_view NoticeChannel = "Speech";

TimedHighlightList* WorldHighlights(const SimulationWorld& world);
// Plays the notification for the participant with the faction and shows
// the text to it; empty names and texts are left out.
void GiveNotice(const SimulationWorld& world, const ParticipantObject& participant, std::string_view notification,
                std::string_view faction, std::string_view text, std::string_view channel = NoticeChannel);

} // namespace Veltor::Common
