#pragma once

namespace Veltor {

class TypeInfo;

// Root of every class that describes itself to the engine at run time
// (components, configurations, entity actions, widgets, rules ...).
//
// Each class that derives from Object, directly or not, declares
//     static const TypeInfo& StaticType();
//     const TypeInfo& Type() const override { return StaticType(); }
// so that Type() always names the most-derived class. Object must be a
// single, non-virtual base: the upcasts of TypeInfo start from it.
class Object {
public:
    virtual ~Object() = default;
    virtual const TypeInfo& Type() const = 0;

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

} // namespace Veltor
