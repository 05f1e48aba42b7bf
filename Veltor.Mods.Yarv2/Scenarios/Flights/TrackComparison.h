#pragma once

// Holding two probe tracks against each other. Equality is sample by
// sample; the digest sees every position relative to the track's first, so
// the same flight flown from another start cell digests alike but is not
// equal.

#include "Veltor.Mods.Yarv2/Scenarios/Flights/TrackSample.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class AltitudeComponentConfig;

struct TrackComparison {
    // The lower-case hexadecimal SHA-256 digest of the samples: one line
    // "dx,dy,dz,second,third,action,detail\n" each, in UTF-8, offsets from
    // the first sample's position. The digest of no bytes for no samples.
    static std::string TrackDigest(std::span<const TrackSample> track);
    static bool TracksEqual(std::span<const TrackSample> a, std::span<const TrackSample> b);
    // Fills both digests; true only for a single-case type whose track equals
    // the reference sample by sample and by digest.
    static bool MatchesReference(std::string_view entityType, std::span<const TrackSample> track,
                                 std::span<const TrackSample> reference, std::string& referenceDigest,
                                 std::string& trackDigest);
    // The thirteen numbers and three switches of the flight rules; false
    // when either is missing.
    static bool MovementParametersEqual(const AltitudeComponentConfig* a, const AltitudeComponentConfig* b);
};

} // namespace Veltor::Yarv2
