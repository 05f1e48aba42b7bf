/*
 * Shared arithmetic for projectiles at launch, and the checks that keep its input valid. The Check
 * functions run while rules load and throw ContentError; the others run per shot and rely on those
 * checks. Random values come from one generator that belongs to the world, so the number and order
 * of draws affect whatever draws next.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Helpers/ProjectileLaunchArgs.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

MtRandom& ShotRandom(const ProjectileArgs& args) {
    if (args.Firer == nullptr) throw NullReferenceError("The shot has no firer.");
    return args.Firer->World().SharedRandom();
}

Int3Position AimWithInaccuracy(const ProjectileArgs& args, WorldLength inaccuracy, int32_t inaccuracyKind) {
    // Leaves before the generator is asked for, so an exact shot takes no draw and needs no firer.
    if (inaccuracy.Length <= 0) return args.PassiveTarget;
    ProjectileLaunchArgs scaling;
    scaling.Weapon = args.Weapon;
    scaling.InaccuracyModifiers = args.InaccuracyModifiers;
    scaling.RangeModifiers = args.RangeModifiers;
    scaling.Source = args.Source;
    scaling.TargetPosition = args.PassiveTarget;
    int32_t m = ScaleInaccuracy(inaccuracy.Length, static_cast<InaccuracyKind>(inaccuracyKind), scaling);
    // The product is formed before the division to keep precision: a sample of 600 with a scaled
    // inaccuracy of 512 gives 600 * 512 / 1024 = 300.
    Int3Offset offset = Int3Offset::FromRandomSamples(ShotRandom(args), 2) * m / 1024;
    return args.PassiveTarget + offset;
}

// {128} gives 128 without a draw, while {128, 256} gives 128 to 255. Entries after the second are
// ignored.
int32_t PickLaunchValue(MtRandom& random, std::span<const int32_t> values) {
    if (values.empty()) throw IndexOutOfRangeError("A launch value range holds no values.");
    if (values.size() == 1) return values[0];
    // The generator's own rule, as every range of the rules follows it: a
    // span that leaves no choice takes no draw.
    return random.Next(values[0], values[1]);
}

// A path of 1280 at speed 128 takes 10 ticks. A shot at its own position would take 0, and the
// floor of 1 keeps later steps from dividing by an empty flight.
int32_t FlightTicks(Int3Offset path, int32_t speed) { return std::max(Divide(path.Length(), speed), 1); }

void CheckLaunchValues(std::string_view setting, std::span<const int32_t> values, bool refuseZero) {
    if (values.empty()) throw ContentError(fmt::format("{} needs at least one value.", setting));
    if (refuseZero)
        for (int32_t value : values)
            if (value == 0) throw ContentError(fmt::format("{} must not be 0.", setting));
    // A shot draws from the first two values as a range, which must not
    // run downwards: such a range would stop the tick of every shot.
    if (values.size() >= 2 && values[1] < values[0])
        throw ContentError(fmt::format("{} runs from {} down to {}; the second value must not be below the first.",
                                       setting, values[0], values[1]));
}

void CheckInaccuracyKind(std::string_view setting, int32_t kind) {
    if (kind < 0 || kind > 2) throw ContentError(fmt::format("{} is {}; it must be 0, 1 or 2.", setting, kind));
}

} // namespace Veltor::Common
