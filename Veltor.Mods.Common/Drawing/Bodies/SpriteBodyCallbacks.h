#pragma once

// The small functions that the components adding animations to an entity's
// sprite body hand to the renderer and to the world: where an animation sits,
// whether it is paused or hidden, which way it faces, and the callbacks that
// play, switch and finish animations. The tests read the component's state at
// every call, never a copy taken when they were made; only the completion,
// the one-off notification and the clear action change anything.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class ConditionalComponent;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class ModelFrameView;
class RandomAnimationPicker;
class RotatingMount;
class TwoConditionComponent;

// The configured local offset turned by the entity's quantised orientation,
// as a world offset of the model frame. Entity and frame must outlive it.
std::function<Int3Offset()> MakeLocalOffsetFunction(const SimEntity& entity, const ModelFrameView& frame,
                                                    Int3Offset localOffset);
// The same as the offset source of a placed animation (which is handed the
// entity's centre and does not need it).
OffsetAnimation::OffsetSource MakeLocalOffsetSource(const SimEntity& entity, const ModelFrameView& frame,
                                                    Int3Offset localOffset);
// The offset source of an overlay at a local offset, with the entity's own
// model frame: none when the entity has no frame and the offset is zero;
// ArgumentError ("<kind> has <what> with an offset but no model frame to
// turn it.") when it has none and the offset is not zero.
OffsetAnimation::OffsetSource MakeOverlayOffsetSource(const SimEntity& entity, Int3Offset localOffset,
                                                      std::string_view what);

// The component's pause state.
SpriteAnimation::PauseCheck MakePausedCheck(const TwoConditionComponent& component);
// Hidden while the component is disabled or its animation is not active
// (the active flag is the component's, set while a triggered play runs).
// "Shown only while active and enabled" is the same test.
std::function<bool()> MakeHiddenUnlessActive(const ConditionalComponent& component, const bool& active);
// Hidden while the linked state's flag is set; otherwise hidden exactly when
// the linked object's test fails. The flag is read at every call and must
// outlive the test.
std::function<bool()> MakeHiddenByLink(const bool& linkedFlag, std::function<bool()> linkedTest);
// The end-of-play callback that clears the active flag.
std::function<void()> MakeClearActive(bool& active);

// Facings.
SpriteAnimation::FacingSource MakeConstantFacing(TurnAngle facing);
// One shared function of the engine's default facing.
const SpriteAnimation::FacingSource& SharedDefaultFacing();
// The source's facing quantised to the frame's facing count.
SpriteAnimation::FacingSource MakeQuantizedFacing(const ModelFrameView& frame, SpriteAnimation::FacingSource source);
// The yaw of the mount's orientation in the world, so an animation on a
// turret turns with it and with the body under it. The mount must outlive it.
SpriteAnimation::FacingSource MakeMountFacing(const RotatingMount& mount);

// The frame source of animations that show a fixed frame: always 0.
const SpriteAnimation::IndexSource& FirstFrameIndex();

// Plays the sequence's variant for the entity's damage state at the call,
// repeating, on the animation.
std::function<void()> MakeDamageStatePlayer(SpriteAnimation& animation, const SimEntity& entity, std::string sequence);

// Picks and plays a random standing sequence of the picker. Picker and
// entity must outlive it.
std::function<void()> MakeRandomPlayer(RandomAnimationPicker& picker, SimEntity& entity);

// The completion of a flagged sequence: gives the state flag token back
// while one is held (the field becomes the no-token value), then calls the
// completion. The entity and the token field must outlive it.
std::function<void()> MakeFlagReleasingCompletion(SimEntity& entity, int32_t& token, std::function<void()> completion);

// Calls the notification on the first call only.
std::function<void()> MakeNotifyOnce(std::function<void()> notify);

// Whether a candidate is of the named kind (its descriptor's name, exactly).
std::function<bool(const SimEntity&)> MakeKindNameTest(std::string name);

// The shared do-nothing callback and never-true test, where none was given.
const std::function<void()>& NoOpCallback();
const std::function<bool()>& FalseTest();

} // namespace Veltor::Common
