#pragma once

// The predicate that keeps the candidates (armaments, say) able to aim at a
// subject: a flagged candidate never is; any other is when the target types
// its info lists share one with the subject's current target types.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"

#include <cstdint>

namespace Veltor::Tesk {

struct TargetTypeInfo {
    TargetTypeSet Types;
};

class TargetTypeCandidate {
public:
    virtual ~TargetTypeCandidate() = default;
    virtual uint8_t FlagByte() const = 0;
    virtual const TargetTypeInfo* Info() const = 0;
};

class TargetTypeSubject {
public:
    virtual ~TargetTypeSubject() = default;
    // The target types of what the subject has enabled now.
    virtual TargetTypeSet CurrentTargetTypes() const = 0;
};

struct TargetTypeMatch {
    const TargetTypeSubject* Subject = nullptr;

    // NullReferenceError for an unflagged candidate without info, or
    // without a subject.
    bool operator()(const TargetTypeCandidate& candidate) const;
};

} // namespace Veltor::Tesk
