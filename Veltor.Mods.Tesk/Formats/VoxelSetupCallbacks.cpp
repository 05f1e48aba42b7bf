/*
 * Each provider reads its subject through a raw pointer at call time, so it returns the subject's
 * present state, and the subject must outlive the provider.
 */
#include "Veltor.Mods.Tesk/Formats/VoxelSetupCallbacks.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Tesk {

namespace VoxelSetupCallbacksDetail {

const VoxelSetupSubject& RequireSubject(const VoxelSetupSubject* subject) {
    if (subject == nullptr) throw NullReferenceError("The voxel part provider has no subject to read.");
    return *subject;
}

} // namespace VoxelSetupCallbacksDetail

const Int3Offset& VoxelSetupLambdas::ZeroOffset() noexcept { return Int3Offset::Zero; }

uint8_t SubjectProviders::Flag() const { return VoxelSetupCallbacksDetail::RequireSubject(Subject).FlagByte(); }

int32_t SubjectProviders::Value() const { return VoxelSetupCallbacksDetail::RequireSubject(Subject).Value(); }

IntRotation SubjectRotationProvider::operator()() const {
    // The checks run in the order subject, referenced object, converter, and the first one missing
    // decides the error. Without the last check an empty std::function would throw
    // std::bad_function_call instead.
    const VoxelSetupSubject* referenced = VoxelSetupCallbacksDetail::RequireSubject(Subject).Referenced();
    if (referenced == nullptr) throw NullReferenceError("The voxel part's subject refers to no object to turn with.");
    if (!Convert) throw NullReferenceError("The voxel part's rotation provider has no converter.");
    return Convert(referenced->Value());
}

} // namespace Veltor::Tesk
