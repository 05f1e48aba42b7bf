#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor {

// What the diagnostic trail's progress check reads of a running world: its
// kind, the link of its command manager and the map it plays. The world of
// the lockstep layer provides it.
class MatchProgressSource {
public:
    // The state of a network client connection that is fully connected.
    static constexpr int32_t ConnectedClientState = 3;

    virtual ~MatchProgressSource() = default;

    // Whether the world is a regular match (not a shell map, an editor or a
    // replay).
    virtual bool IsRegularMatch() const = 0;
    // The state of the command manager's connection when it is a network
    // client connection; nullopt when there is no connection or one of
    // another kind (hosting or local play), which count as connected.
    virtual std::optional<int32_t> ClientConnectionState() const = 0;
    // The identifier text of the world's map.
    virtual std::string MapIdentifier() const = 0;

protected:
    MatchProgressSource() = default;
    MatchProgressSource(const MatchProgressSource&) = default;
    MatchProgressSource& operator=(const MatchProgressSource&) = default;
};

} // namespace Veltor
