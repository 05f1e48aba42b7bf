#pragma once

// Plain holders that rules code creates by name to pass a flag, a name or a
// few lists along.

#include "Veltor.Game/Support/Types/Object.h"

#include <string>
#include <vector>

namespace Veltor::Common {

// A list of flags that starts as the one given.
class FlagListHolder final : public Object {
public:
    explicit FlagListHolder(bool flag = false) : Flags{flag} {}
    std::vector<bool> Flags;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ReferenceHolder final : public Object {
public:
    explicit ReferenceHolder(std::string reference = {}) : Reference(std::move(reference)) {}
    std::string Reference;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FlagHolder final : public Object {
public:
    explicit FlagHolder(bool flag = false) : Flag(flag) {}
    bool Flag;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FourListHolder final : public Object {
public:
    std::vector<std::string> First;
    std::vector<std::string> Second;
    std::vector<std::string> Third;
    std::vector<std::string> Fourth;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
