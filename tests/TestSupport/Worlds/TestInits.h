#pragma once

// Entity init classes of the kinds the rules define, for the init tests.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/FieldsInit.h"
#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>
#include <string>

namespace Veltor {
class TypeRegistry;
}

namespace Veltor::Testing {

class FacingInit final : public ValueInit<int32_t> {
public:
    FacingInit() = default;
    using ValueInit::ValueInit;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// At most one per entity.
class LabelInit final : public ValueInit<std::string>, public SingleInstanceInit {
public:
    LabelInit() = default;
    using ValueInit::ValueInit;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class CargoInit final : public FieldsInit {
public:
    CargoInit() = default;
    explicit CargoInit(const ComponentConfig& config) : FieldsInit(config) {}
    int32_t Count = 0;
    std::string Label;
    int32_t hidden_ = 7;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// Exists only at run time: not written, not read.
class RuntimeInit final : public EntityInit, public UnsavedInit {
public:
    RuntimeInit() = default;
    TextNode Save() const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// Creatable and named like an init class, but no init.
class BogusInit final : public Object {
public:
    BogusInit() { ++constructed; }
    static inline int constructed = 0;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class TestConfig final : public ComponentConfig {
public:
    explicit TestConfig(std::string instanceName = "") : ComponentConfig(std::move(instanceName)) {}
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// The engine core's classes, the classes above and FieldsInit (which is
// described but cannot be made).
void RegisterTestInits(TypeRegistry& registry);

} // namespace Veltor::Testing
