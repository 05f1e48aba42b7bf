#pragma once

// What the rules did that a match report counts: a passenger unloaded, a
// child launched, an aircraft landed, a unit deployed or disguised, ground
// contaminated, a victim tethered, a strike, a delivery. A component notes the kind with the
// entity that did it; whoever watches a world from outside (the headless
// match runner) listens to it. The simulation never reads any of it back,
// so noting changes nothing of the match; with no listener a note costs a
// relaxed load.

#include <string_view>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class MatchActivityListener {
public:
    virtual ~MatchActivityListener() = default;
    // The entity's owner is the participant the activity counts for.
    virtual void OnActivity(const SimEntity& actor, std::string_view kind) = 0;

protected:
    MatchActivityListener() = default;
    MatchActivityListener(const MatchActivityListener&) = default;
    MatchActivityListener& operator=(const MatchActivityListener&) = default;
};

namespace MatchActivity {

// The kinds the second game's rules note.
inline constexpr std::string_view Unload = "unload";
inline constexpr std::string_view Launch = "launch";
inline constexpr std::string_view Recover = "recover";
inline constexpr std::string_view Landing = "landing";
inline constexpr std::string_view Deploy = "deploy";
inline constexpr std::string_view Disguise = "disguise";
inline constexpr std::string_view Contamination = "contamination";
inline constexpr std::string_view Tether = "tether";
inline constexpr std::string_view PortFire = "port fire";
inline constexpr std::string_view Relocation = "relocation";
inline constexpr std::string_view Beam = "beam";

// The kinds the first game's rules note.
inline constexpr std::string_view Strike = "strike";
inline constexpr std::string_view SelfEffect = "self effect";
inline constexpr std::string_view Charge = "charge";
inline constexpr std::string_view Delivery = "delivery";
inline constexpr std::string_view Harvest = "harvest";
inline constexpr std::string_view GroupRelocation = "group relocation";

// Tells the listener of the actor's world, if any.
void Note(const SimEntity& actor, std::string_view kind);
// The world's listener from now on (one a world; null stops listening).
// The listener must stay until it is replaced or removed.
void Listen(const SimulationWorld& world, MatchActivityListener* listener);

} // namespace MatchActivity

} // namespace Veltor::Common
