#pragma once

// Holds the grants that other components make of the entity's configured
// flag. Each grant belongs to a source (any object, by identity) and is
// permanent (until its source revokes it) or timed (it lasts through its
// expiry tick and ends in the first tick after). Every grant holds its own
// token, so the flag is up while any grant is out.
//
// Caps: a source whose permanent grants reach PerSourceCap, or permanent
// grants over all sources reaching TotalCap, refuse further grants. A timed
// grant that would pass a cap replaces the oldest-expiring timed grant (of
// the source for PerSourceCap, of anyone for TotalCap); the new token is
// taken first, so the flag never drops in between.
//
// The timed grants are one list in expiry order: a new grant goes before the
// first one expiring at the same tick or later, so equal expiries keep the
// newer first. LastAppendedDuration / LastAppendedExpiry describe the last
// grant that went to the end of the list; the listeners' progress reads them.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Flags/EntityValuePairListener.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"
#include "Veltor.Mods.Common/Flags/TimedFlagGrant.h"
#include "Veltor.Mods.Common/Flags/TimedFlagListener.h"

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace Veltor::Common {

class ExternalFlagGranter : public Object,
                            public CreatedListener,
                            public TickingComponent,
                            public EntityValuePairListener {
public:
    // Tokens of the permanent grants of each source, in grant order.
    using PermanentGrantTable = OrderedMap<const void*, std::vector<int32_t>>;

    explicit ExternalFlagGranter(const ExternalFlagGranterConfig* config);

    const ExternalFlagGranterConfig& Config() const noexcept { return *config_; }

    // Whether a grant from the source would be accepted now; never for null.
    bool CanGrantFrom(const void* source) const;
    // The new grant's token, or NoFlagToken (and nothing changes) when it is
    // refused. A duration below 1 makes the grant permanent; an initial
    // remaining outside 1..duration runs the whole duration.
    int32_t Grant(SimEntity& entity, const void* source, int32_t duration, int32_t initialRemaining);
    // Ends the source's grant of the token. A source that ever granted
    // permanently is looked up among its permanent grants only.
    bool Revoke(SimEntity& entity, const void* source, int32_t token);
    // Ends the timed grants that have expired and tells the listeners.
    void Tick(SimEntity& entity) override;
    // Collects the listeners of the entity that show this flag.
    void Created(SimEntity& entity) override;
    // Passes the notification on unchanged to every listener of the world in
    // registry order, granters aside (they would only pass it on again).
    void RelayToWorldListeners(SimEntity& entity, int32_t first, int32_t second);
    void EntityValuePair(SimEntity& entity, int32_t first, int32_t second) override {
        RelayToWorldListeners(entity, first, second);
    }
    bool OnlyRelays() const override { return true; }

    // Whether the listener shows this granter's flag.
    bool MatchesListener(const TimedFlagListener& listener) const;

    const PermanentGrantTable& PermanentGrants() const noexcept { return permanentGrants_; }
    const std::deque<TimedFlagGrant>& TimedGrants() const noexcept { return timedGrants_; }
    std::span<TimedFlagListener* const> Listeners() const noexcept { return listeners_; }
    int32_t LastAppendedDuration() const noexcept { return lastAppendedDuration_; }
    int32_t LastAppendedExpiry() const noexcept { return lastAppendedExpiry_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t PermanentGrantCount() const noexcept;
    // Takes the timed grant out and gives its token back while it is held.
    void DropTimedGrant(SimEntity& entity, std::size_t index);

    const ExternalFlagGranterConfig* config_;
    PermanentGrantTable permanentGrants_;
    // A deque: expired grants leave from the front, and an insertion moves
    // the shorter side.
    std::deque<TimedFlagGrant> timedGrants_;
    std::vector<TimedFlagListener*> listeners_;
    int32_t lastAppendedDuration_ = 0;
    int32_t lastAppendedExpiry_ = 0;
};

} // namespace Veltor::Common
