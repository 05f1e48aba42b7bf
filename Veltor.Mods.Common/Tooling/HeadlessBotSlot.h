#pragma once

// One computer player of a headless match: the map's player definition it
// takes, its faction and its bot type. Empty texts are filled from the map
// and the rules when the match is set up: the next playable definition, the
// "Random" faction and the first bot type the participant rules offer.

#include <string>

namespace Veltor::Common {

struct HeadlessBotSlot {
    std::string Slot;
    std::string Faction;
    std::string BotType;

    friend bool operator==(const HeadlessBotSlot&, const HeadlessBotSlot&) = default;
};

} // namespace Veltor::Common
