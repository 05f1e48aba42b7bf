/*
 * Builds the closures that connect an animation to the state of its entity and component. What is
 * passed by reference is captured by reference and must outlive the closure; offsets, strings and
 * functions passed by value are stored inside it. Functions that cannot be left out are checked
 * when the closure is made, so a missing one fails at setup and not in the middle of a tick or
 * draw.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMount.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/RandomAnimationPicker.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::function<Int3Offset()> MakeLocalOffsetFunction(const SimEntity& entity, const ModelFrameView& frame,
                                                    Int3Offset localOffset) {
    return [&entity, &frame, localOffset] {
        // The offset is turned first, in the model's local axes, and only then converted to world
        // axes. The orientation is read at each call, so the offset follows a turning entity.
        return frame.LocalToWorld(localOffset.Rotate(frame.QuantizeRotation(entity.Orientation())));
    };
}

OffsetAnimation::OffsetSource MakeLocalOffsetSource(const SimEntity& entity, const ModelFrameView& frame,
                                                    Int3Offset localOffset) {
    return [offset = MakeLocalOffsetFunction(entity, frame, localOffset)](Int3Position) { return offset(); };
}

OffsetAnimation::OffsetSource MakeOverlayOffsetSource(const SimEntity& entity, Int3Offset localOffset,
                                                      std::string_view what) {
    // The frame is looked up once, here, and the closure keeps a reference to it.
    if (const ModelFrameView* frame = entity.GetOrDefault<ModelFrameView>())
        return MakeLocalOffsetSource(entity, *frame, localOffset);
    if (localOffset != Int3Offset::Zero)
        throw ArgumentError(fmt::format("{} has {} with an offset but no model frame to turn it.",
                                        entity.DescriptorNameForMessages(), what),
                            "init");
    // An empty source is a valid result: SpriteBody's tick takes it as a zero offset.
    return {};
}

SpriteAnimation::PauseCheck MakePausedCheck(const TwoConditionComponent& component) {
    return [&component] { return component.IsPaused(); };
}

std::function<bool()> MakeHiddenUnlessActive(const ConditionalComponent& component, const bool& active) {
    return [&component, &active] { return component.IsDisabled() || !active; };
}

std::function<bool()> MakeHiddenByLink(const bool& linkedFlag, std::function<bool()> linkedTest) {
    if (!linkedTest) throw ArgumentNullError("linkedTest");
    // The flag is tested first, so the linked test is not called at all while the flag is set.
    return [&linkedFlag, linkedTest = std::move(linkedTest)] { return linkedFlag || !linkedTest(); };
}

std::function<void()> MakeClearActive(bool& active) {
    return [&active] { active = false; };
}

SpriteAnimation::FacingSource MakeConstantFacing(TurnAngle facing) {
    return [facing] { return facing; };
}

const SpriteAnimation::FacingSource& SharedDefaultFacing() {
    // A function-local static lives until the program ends, so callers may keep the returned
    // reference.
    static const SpriteAnimation::FacingSource facing = [] { return TurnAngle::Zero; };
    return facing;
}

SpriteAnimation::FacingSource MakeQuantizedFacing(const ModelFrameView& frame, SpriteAnimation::FacingSource source) {
    if (!source) throw ArgumentNullError("source");
    return [&frame, source = std::move(source)] { return frame.QuantizeFacingWithProvider(source()); };
}

SpriteAnimation::FacingSource MakeMountFacing(const RotatingMount& mount) {
    return [&mount] { return mount.WorldOrientation().Yaw(); };
}

const SpriteAnimation::IndexSource& FirstFrameIndex() {
    static const SpriteAnimation::IndexSource first = [] { return 0; };
    return first;
}

std::function<void()> MakeDamageStatePlayer(SpriteAnimation& animation, const SimEntity& entity, std::string sequence) {
    return [&animation, &entity, sequence = std::move(sequence)] {
        // The variant is chosen when the callback runs. A later change of damage state shows only
        // after another call.
        animation.PlayRepeating(PickDamageStateVariant(animation, entity.DamageState(), sequence));
    };
}

std::function<void()> MakeRandomPlayer(RandomAnimationPicker& picker, SimEntity& entity) {
    return [&picker, &entity] { picker.PlayRandom(entity); };
}

std::function<void()> MakeFlagReleasingCompletion(SimEntity& entity, int32_t& token, std::function<void()> completion) {
    // Calling an empty std::function throws, so a missing completion is replaced once here and the
    // closure needs no check.
    if (!completion) completion = NoOpCallback();
    return [&entity, &token, completion = std::move(completion)] {
        // The flag goes back before the completion runs, so a completion that starts another
        // flagged play and stores a new token in the same field does not lose it. A second call
        // finds no token but still runs the completion.
        if (token != NoFlagToken) ConditionalComponent::GiveBackFlag(entity, token);
        completion();
    };
}

std::function<void()> MakeNotifyOnce(std::function<void()> notify) {
    if (!notify) throw ArgumentNullError("notify");
    // The done flag is shared because std::function copies its closure: with a plain bool, two
    // copies of this callback could each notify once.
    return [notify = std::move(notify), done = std::make_shared<bool>(false)] {
        if (*done) return;
        *done = true;
        // The flag is already set here, so a notification that calls back into this function
        // returns at once, and one that throws is not repeated.
        notify();
    };
}

std::function<bool(const SimEntity&)> MakeKindNameTest(std::string name) {
    return [name = std::move(name)](const SimEntity& candidate) {
        // A candidate without a descriptor matches no name.
        return candidate.Descriptor() != nullptr && candidate.Descriptor()->Name() == name;
    };
}

const std::function<void()>& NoOpCallback() {
    static const std::function<void()> none = [] {};
    return none;
}

const std::function<bool()>& FalseTest() {
    static const std::function<bool()> never = [] { return false; };
    return never;
}

} // namespace Veltor::Common
