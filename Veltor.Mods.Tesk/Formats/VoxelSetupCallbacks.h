#pragma once

// The small providers the voxel model rendering set-up hands to the parts it
// builds: the shared zero offset of a part that sits where its body is, and
// the closures that read a subject when the part is drawn (its flag byte, a
// value of its own, and a rotation converted from a value of the object it
// refers to).

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"

#include <cstdint>
#include <functional>

namespace Veltor::Tesk {

// The providers that capture nothing.
struct VoxelSetupLambdas {
    // One shared value: every part without an offset gets the same object.
    static const Int3Offset& ZeroOffset() noexcept;
    // The angle of a part that is never turned by that input.
    static int32_t ZeroAngle() noexcept { return 0; }
};

// A rotation fixed when the part is built.
struct FixedRotationProvider {
    IntRotation Rotation;

    IntRotation operator()() const noexcept { return Rotation; }
};

// What the set-up's closures read of a subject.
class VoxelSetupSubject {
public:
    virtual ~VoxelSetupSubject() = default;
    virtual uint8_t FlagByte() const = 0;
    virtual int32_t Value() const = 0;
    // The object whose value the rotation follows (a turret, say); may be null.
    virtual const VoxelSetupSubject* Referenced() const = 0;
};

// The flag byte and the value of the subject, read at each call
// (NullReferenceError without a subject).
struct SubjectProviders {
    const VoxelSetupSubject* Subject = nullptr;

    uint8_t Flag() const;
    int32_t Value() const;
};

// The converter applied to the value of the subject's referenced object, read
// at each call (NullReferenceError without a subject, a referenced object or a
// converter).
struct SubjectRotationProvider {
    using Converter = std::function<IntRotation(int32_t)>;

    const VoxelSetupSubject* Subject = nullptr;
    Converter Convert;

    IntRotation operator()() const;
};

} // namespace Veltor::Tesk
