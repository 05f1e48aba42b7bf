/*
 * Describes the init classes to the type system and adds them to a registry. Each StaticType
 * builds its description on the first call and hands out that same one from then on; Type() in the
 * header returns it too, so class and object give one answer.
 */
#include "TestSupport/Worlds/TestInits.h"

#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

namespace Veltor::Testing {

const TypeInfo& FacingInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FacingInit>("FacingInit").Base<ValueInit<int32_t>>().Creatable();
    return info;
}

const TypeInfo& LabelInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LabelInit>("LabelInit")
                                      .Base<ValueInit<std::string>>()
                                      .Interface<SingleInstanceInit>()
                                      .Creatable();
    return info;
}

const TypeInfo& CargoInit::StaticType() {
    // hidden_ is public in C++, yet it is described as non-public and under a name without the
    // underscore.
    static const TypeInfo& info = TypeInfo::Describe<CargoInit>("CargoInit")
                                      .Base<FieldsInit>()
                                      .Field("Count", &CargoInit::Count)
                                      .Field("Label", &CargoInit::Label)
                                      .NonPublicField("hidden", &CargoInit::hidden_)
                                      .Creatable();
    return info;
}

// Throws instead of returning an empty node, so a caller that ignores the UnsavedInit marker fails
// at once.
TextNode RuntimeInit::Save() const { throw NotSupportedError("a run-time init has no text"); }

const TypeInfo& RuntimeInit::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RuntimeInit>("RuntimeInit").Base<EntityInit>().Interface<UnsavedInit>().Creatable();
    return info;
}

const TypeInfo& BogusInit::StaticType() {
    // No base is described, so nothing here ties it to EntityInit; its constructor counts each
    // instance made.
    static const TypeInfo& info = TypeInfo::Describe<BogusInit>("BogusInit").Creatable();
    return info;
}

const TypeInfo& TestConfig::StaticType() {
    // Not marked Creatable, and RegisterTestInits does not add it.
    static const TypeInfo& info = TypeInfo::Describe<TestConfig>("TestConfig").Base<ComponentConfig>();
    return info;
}

void RegisterTestInits(TypeRegistry& registry) {
    RegisterTypes(registry);
    registry.Add<FacingInit>();
    registry.Add<LabelInit>();
    registry.Add<CargoInit>();
    registry.Add<RuntimeInit>();
    registry.Add<BogusInit>();
    registry.Add<FieldsInit>();
}

} // namespace Veltor::Testing
