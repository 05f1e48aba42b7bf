/*
 * Compares probe flight tracks and the flight settings behind them. Samples pass through two
 * separate routes: direct value equality, which sees absolute positions, and a SHA-256 digest over
 * text lines whose positions are relative to the start. MatchesReference runs both and also needs
 * a type that FlightTypes accepts as single. The settings comparison stands apart and reduces each
 * config to a tuple.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/TrackComparison.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/FlightTypes.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>

namespace Veltor::Yarv2 {
namespace {

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};

// A parameter missing from this tuple is ignored by MovementParametersEqual. make_tuple stores
// copies, so results returned by Angle() can be held.
auto FlightRules(const AltitudeComponentConfig& c) {
    return std::make_tuple(c.InitialPitch.Angle(), c.PitchUpTicks, c.CruiseAltitude, c.TurnRate.Angle(),
                           c.TerminalRange, c.ArrivalRange, c.Acceleration, c.TerminalAcceleration,
                           c.AimTurnRate.Angle(), c.TerminalSpeedLimit, c.CruiseSpeed, c.LaunchPitch.Angle(),
                           c.AirborneAltitude, c.UseStepModel, c.Ballistic, c.Vertical);
}

} // namespace

std::string TrackComparison::TrackDigest(std::span<const TrackSample> track) {
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw InvalidOperationError("The track digest could not be started.");
    const Int3Position base = track.empty() ? Int3Position::Zero : track.front().Position;
    std::string line;
    for (const TrackSample& sample : track) {
        // With a first position of (100,200,0), a sample at (103,198,5) is written as
        // "3,-2,5,..."; the first sample itself starts with "0,0,0".
        const Int3Offset offset = sample.Position.Difference(base);
        line = fmt::format("{},{},{},{},{},{},{}\n", offset.X, offset.Y, offset.Z, sample.SecondAngle,
                           sample.ThirdAngle, sample.ActionText, sample.DetailText);
        if (EVP_DigestUpdate(context.get(), line.data(), line.size()) != 1)
            throw InvalidOperationError("The track digest could not take a sample.");
    }
    std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1)
        throw InvalidOperationError("The track digest could not be finished.");
    // The buffer has room for OpenSSL's largest digest; length cuts it to SHA-256's 32 bytes,
    // giving 64 hex characters.
    return BytesToHex(std::span<const uint8_t>(digest.data(), length), HexCase::Lower);
}

bool TrackComparison::TracksEqual(std::span<const TrackSample> a, std::span<const TrackSample> b) {
    // The four-iterator form returns false for tracks of different lengths; two empty tracks are
    // equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool TrackComparison::MatchesReference(std::string_view entityType, std::span<const TrackSample> track,
                                       std::span<const TrackSample> reference, std::string& referenceDigest,
                                       std::string& trackDigest) {
    // Both digests are filled before the type test, so a caller has them even when the answer is
    // false.
    referenceDigest = TrackDigest(reference);
    trackDigest = TrackDigest(track);
    if (!FlightTypes::IsSingleType(entityType)) return false;
    return TracksEqual(reference, track) && referenceDigest == trackDigest;
}

bool TrackComparison::MovementParametersEqual(const AltitudeComponentConfig* a, const AltitudeComponentConfig* b) {
    if (a == nullptr || b == nullptr) return false;
    return FlightRules(*a) == FlightRules(*b);
}

} // namespace Veltor::Yarv2
