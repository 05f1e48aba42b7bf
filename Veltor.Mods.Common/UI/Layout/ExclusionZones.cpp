/*
 * Hashes the four zones in order and walks the enabled ones lazily. A walk holds its own copy of
 * the zones, which a new pass copies in turn, so zones assigned to the source later do not reach
 * it.
 */
#include "Veltor.Mods.Common/UI/Layout/ExclusionZones.h"

namespace Veltor::Common {

EnabledZoneSequence ExclusionZones::Enabled() const { return EnabledZoneSequence(*this); }

int32_t ExclusionZones::GetHashCode() const {
    int32_t hash = 17;
    for (const ExclusionZone& zone : zones_) hash = hash * 31 + zone.GetHashCode();
    return hash;
}

EnabledZoneSequence::EnabledZoneSequence(const ExclusionZones& zones)
    : EnabledZoneSequence(Passkey{}, zones, State::Created) {}

EnabledZoneSequence::EnabledZoneSequence(Passkey, const ExclusionZones& zones, State state)
    : FirstPassSequence(state), passed_(zones) {}

std::unique_ptr<EnabledZoneSequence> EnabledZoneSequence::NewPass() const {
    return std::make_unique<EnabledZoneSequence>(Passkey{}, passed_, State::Ready);
}

bool EnabledZoneSequence::Advance() {
    while (next_ < 4) {
        // The position moves on before the test, so the next call resumes after the zone yielded
        // here.
        const ExclusionZone& zone = walked_.At(next_++);
        if (zone.IsEnabled()) {
            current_ = zone;
            return true;
        }
    }
    return false;
}

} // namespace Veltor::Common
