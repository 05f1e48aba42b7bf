/*
 * Wraps each way of orienting a preview in a shared function that computes its rotation when
 * called. The functions own their facing provider or tilt record through shared pointers, so
 * callers may drop theirs. The helpers in the unnamed namespace check those pointers at call time,
 * which is why creating a function from a null one succeeds.
 */
#include "Veltor.Mods.Common/Drawing/Previews/PreviewOrientations.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

namespace {

const PreviewTilt& Require(const std::shared_ptr<const PreviewTilt>& tilt) {
    if (tilt == nullptr) throw NullReferenceError("A tilted preview orientation has no tilt.");
    return *tilt;
}

// Tests both the pointer and the function it holds, since calling an empty std::function would
// throw std::bad_function_call instead.
TurnAngle Ask(const std::shared_ptr<const PreviewFacing>& facing) {
    if (facing == nullptr || !*facing) throw NullReferenceError("A preview orientation has no facing provider.");
    return (*facing)();
}

IntRotation Tilted(const PreviewTilt& tilt, TurnAngle facing) {
    return tilt.Tilt.Rotate(IntRotation(tilt.TiltedUp, facing));
}

} // namespace

// Turns the up vector once here, so drawing does not repeat it. With no tilt it stays (0, 0, 1024)
// and the facing turns about the vertical.
std::shared_ptr<const PreviewTilt> PreviewTilt::Make(TurnAngle facing, IntRotation tilt) {
    return std::make_shared<const PreviewTilt>(PreviewTilt{facing, tilt, Int3Offset(0, 0, 1024).Rotate(tilt)});
}

std::shared_ptr<const PreviewOrientation> FixedFacingOrientation(TurnAngle facing) {
    return std::make_shared<const PreviewOrientation>([facing] { return IntRotation::FromYaw(facing); });
}

std::shared_ptr<const PreviewOrientation> FixedTiltedOrientation(std::shared_ptr<const PreviewTilt> tilt) {
    return std::make_shared<const PreviewOrientation>([tilt = std::move(tilt)] {
        const PreviewTilt& t = Require(tilt);
        return Tilted(t, t.Facing);
    });
}

std::shared_ptr<const PreviewOrientation> ProvidedFacingOrientation(std::shared_ptr<const PreviewFacing> facing) {
    return std::make_shared<const PreviewOrientation>(
        [facing = std::move(facing)] { return IntRotation::FromYaw(Ask(facing)); });
}

std::shared_ptr<const PreviewOrientation> ProvidedTiltedOrientation(std::shared_ptr<const PreviewFacing> facing,
                                                                    std::shared_ptr<const PreviewTilt> tilt) {
    return std::make_shared<const PreviewOrientation>([facing = std::move(facing), tilt = std::move(tilt)] {
        // The tilt is checked first, so without one the provider is not asked.
        const PreviewTilt& t = Require(tilt);
        return Tilted(t, Ask(facing));
    });
}

std::shared_ptr<const PreviewFacing> CapturedFacing(TurnAngle facing) {
    return std::make_shared<const PreviewFacing>([facing] { return facing; });
}

} // namespace Veltor::Common
