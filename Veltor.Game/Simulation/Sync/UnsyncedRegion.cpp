/*
 * Decides whether checking is on and compares the world's hash with the value taken before the
 * outermost region ran.
 */
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"

#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"

#include <string>

namespace Veltor {

void UnsyncedRegion::RequireInside(std::string_view message) {
    if (depth_ == 0) throw InvalidOperationError(std::string(message));
}

bool UnsyncedRegion::CheckingEnabled() { return HasSettings() && CurrentSettings().Debug.CheckUnsyncedRegions; }

void UnsyncedRegion::Verify(SimulationWorld& world, int32_t before) {
    // Run leaves its region before this call, so the outermost one arrives with depth 0.
    if (depth_ != 0 || world.Disposing()) return;
    if (world.SyncHash() != before) throw InvalidOperationError(std::string(MismatchMessage));
}

void UnsyncedRegion::VerifyAfterFailure(SimulationWorld& world, int32_t before) {
    if (depth_ != 0 || world.Disposing()) return;
    // Must run inside Call's handler, whose exception becomes the nested one; with equal hashes
    // Call rethrows it unchanged.
    if (world.SyncHash() != before) std::throw_with_nested(InvalidOperationError(std::string(MismatchMessage)));
}

} // namespace Veltor
