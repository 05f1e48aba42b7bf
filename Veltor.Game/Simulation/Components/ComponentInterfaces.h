#pragma once

// The component interfaces that an entity sorts its components by when it is
// built (see SimEntity): each one either keeps the last implementer in a slot
// of its own or collects every implementer, in component order, so that the
// per-frame queries read a slot or walk a short array instead of searching
// the registry. PositionSource, HealthSource, BecameIdleListener,
// IdleTickListener and SyncedComponent have headers of their own.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Support/Collections/FlagSet64.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <vector>

namespace Veltor {

class CommandRecord;
class ParticipantObject;
class SimEntity;

// The kinds of target an entity is (its own registry of flag names).
struct TargetTypeTag {};
using TargetTypeSet = FlagSet64<TargetTypeTag>;

// A single slot that the entity fills and exposes; the rules that implement
// it decide what it is for.
class SlotTwoComponent {
public:
    virtual ~SlotTwoComponent() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SlotTwoComponent>("SlotTwoComponent");
        return info;
    }
};

// The way the entity faces; the last implementer wins.
class OrientationSource {
public:
    virtual ~OrientationSource() = default;
    virtual IntRotation Orientation() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OrientationSource>("OrientationSource");
        return info;
    }
};

// Every implementer receives each command delivered to the entity.
class CommandReceiver {
public:
    virtual ~CommandReceiver() = default;
    virtual void ReceiveCommand(SimEntity& entity, const CommandRecord& command) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CommandReceiver>("CommandReceiver");
        return info;
    }
};

// The outline that pointer input hits; an all-zero bounding box means none.
class BoundsSource {
public:
    virtual ~BoundsSource() = default;
    virtual Polygon InteractionBounds(const SimEntity& entity, int32_t argument) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BoundsSource>("BoundsSource");
        return info;
    }
};

// Any implementer may hide the entity from a participant.
class VisibilityModifier {
public:
    virtual ~VisibilityModifier() = default;
    virtual bool IsVisibleTo(const SimEntity& entity, const ParticipantObject* participant) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<VisibilityModifier>("VisibilityModifier");
        return info;
    }
};

// The answer when no modifier hides the entity; the last implementer wins.
class DefaultVisibility {
public:
    virtual ~DefaultVisibility() = default;
    virtual bool IsVisibleTo(const SimEntity& entity, const ParticipantObject* participant) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DefaultVisibility>("DefaultVisibility");
        return info;
    }
};

// What kinds of target the entity is, and who may target it.
class TargetTypeSource {
public:
    virtual ~TargetTypeSource() = default;
    virtual TargetTypeSet TargetTypes() const = 0;
    virtual bool IsTargetableBy(const SimEntity& entity, const ParticipantObject* participant) const = 0;
    // Whether this source agrees to the entity being targeted now.
    virtual bool TargetingAllowed() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TargetTypeSource>("TargetTypeSource");
        return info;
    }
};

// Points other than the centre that count for range tests.
class TargetPositionSource {
public:
    virtual ~TargetPositionSource() = default;
    virtual std::vector<Int3Position> TargetPositions(const SimEntity& entity) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TargetPositionSource>("TargetPositionSource");
        return info;
    }
};

// An array that the entity fills and exposes; the rules that implement it
// decide what it is for.
class ListSixteenComponent {
public:
    virtual ~ListSixteenComponent() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ListSixteenComponent>("ListSixteenComponent");
        return info;
    }
};

} // namespace Veltor
