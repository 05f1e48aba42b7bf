#pragma once

// The orientation functions an entity preview hands its renderers: a fixed
// or provided facing, either flat or turned about the up axis of a tilted
// ground. Provided forms ask their provider once per call, so the
// orientation follows a facing that changes between frames; fixed forms
// always give the same value. A missing record or provider is a
// NullReferenceError when the function runs. The identity orientation and
// the zero facing are EntityPreviewValues' shared objects.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <functional>
#include <memory>

namespace Veltor::Common {

// The ground under a previewed entity: its rotation, and up (0, 0, 1024)
// turned by it; with the facing of the fixed form.
struct PreviewTilt {
    TurnAngle Facing;
    IntRotation Tilt;
    Int3Offset TiltedUp;

    static std::shared_ptr<const PreviewTilt> Make(TurnAngle facing, IntRotation tilt);
};

using PreviewOrientation = std::function<IntRotation()>;
using PreviewFacing = std::function<TurnAngle()>;

// The yaw of the facing.
std::shared_ptr<const PreviewOrientation> FixedFacingOrientation(TurnAngle facing);
// The tilt, then the turn by the tilt's facing about its tilted up axis.
std::shared_ptr<const PreviewOrientation> FixedTiltedOrientation(std::shared_ptr<const PreviewTilt> tilt);
// The yaw of the provider's facing.
std::shared_ptr<const PreviewOrientation> ProvidedFacingOrientation(std::shared_ptr<const PreviewFacing> facing);
// The tilt, then the turn by the provider's facing about the tilted up axis.
std::shared_ptr<const PreviewOrientation> ProvidedTiltedOrientation(std::shared_ptr<const PreviewFacing> facing,
                                                                    std::shared_ptr<const PreviewTilt> tilt);
// The facing itself.
std::shared_ptr<const PreviewFacing> CapturedFacing(TurnAngle facing);

} // namespace Veltor::Common
