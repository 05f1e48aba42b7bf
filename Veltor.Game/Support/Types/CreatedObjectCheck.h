#pragma once

// A yes/no question answered by an object made for it: the owner opens a
// resource over the argument, the stored class is built around that
// resource (its creation constructor takes it as the only argument), the
// new instance opens its part 0, and the part's answer is the result. The
// part, the instance and the resource are disposed in that order, also when
// a step fails; the first error is raised once all three are disposed.

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>

namespace Veltor {

// What the owner of a check implements.
class CheckResourceSource {
public:
    virtual ~CheckResourceSource() = default;
    virtual std::unique_ptr<Disposable> OpenCheckResource(Object& argument) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CheckResourceSource>("CheckResourceSource");
        return info;
    }
};

// The part of a checked instance that gives the answer.
class CheckAnswer : public Disposable {
public:
    virtual bool Answer() = 0;
};

// What the stored class implements (besides its creation constructor,
// which takes a Disposable&).
class CheckSubject : public Disposable {
public:
    virtual std::unique_ptr<CheckAnswer> OpenPart(int32_t index) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CheckSubject>("CheckSubject");
        return info;
    }
};

class CreatedObjectCheck {
public:
    // The owner must outlive the check. ArgumentError when the type has no
    // creation constructor of one parameter.
    CreatedObjectCheck(CheckResourceSource& owner, const TypeInfo& type);

    // InvalidCastError when the instance is not a CheckSubject;
    // NullReferenceError when the owner opens no resource or the instance
    // no part.
    bool operator()(Object& argument) const;

    const TypeInfo& CheckedType() const noexcept { return *type_; }

private:
    CheckResourceSource* owner_;
    const TypeInfo* type_;
};

} // namespace Veltor
