#pragma once

// See DiscoveryNotifierConfig. Every ScanInterval ticks the world's
// entities with a DiscoveryNotice that the owner sees and does not count
// as allied are compared with the previous scan: each one not seen then is
// reported, so an entity that is hidden for a scan and seen again is
// reported again. At most one allowed notice is given per key and scan, and
// after one the next waits NoticeCooldown ticks. Nothing happens while the
// owner sees the whole map, takes no part in the fighting, is not playable
// or no longer plays.
//
// The sets are ordered by ID and participant order only serves lookups;
// the observers are told in world order.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Participants/DiscoveryNotifierConfig.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class DiscoveryNotifier final : public Object, public TickingComponent {
public:
    // Joins the two names of a notice into its key.
    static constexpr std::string_view KeySeparator = "/";

    explicit DiscoveryNotifier(const DiscoveryNotifierConfig* config);

    const DiscoveryNotifierConfig& Config() const noexcept { return *config_; }
    const std::set<uint32_t>& KnownIds() const noexcept { return knownIds_; }
    int32_t ScanCountdown() const noexcept { return scanCountdown_; }
    int32_t CooldownCountdown() const noexcept { return cooldownCountdown_; }

    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Scan(SimEntity& entity, ParticipantObject& owner);

    const DiscoveryNotifierConfig* config_;
    std::set<const ParticipantObject*> announcedOwners_;
    std::set<uint32_t> knownIds_;
    std::set<uint32_t> scanIds_;
    std::set<std::string> scanKeys_;
    bool noticedThisScan_ = false;
    int32_t scanCountdown_ = 0;
    int32_t cooldownCountdown_ = 0;
};

} // namespace Veltor::Common
