/*
 * Creates a latch from its configuration, stores an object in it on request, and describes both
 * types. The name and value come from the configuration, while the held object and the set flag
 * belong to each latch.
 */
#include "Veltor.Mods.Common/WorldServices/ObjectLatch.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> ObjectLatchConfig::Create(EntityInitContext&) const {
    return std::make_unique<ObjectLatch>(this);
}

const TypeInfo& ObjectLatchConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ObjectLatchConfig>("ObjectLatchConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Name", &ObjectLatchConfig::Name)
                                      .Field("Value", &ObjectLatchConfig::Value)
                                      .Creatable();
    return info;
}

ObjectLatch::ObjectLatch(const ObjectLatchConfig* config) : config_(config) {
    // Name() and Value() read through this pointer unchecked, so null has to stop here.
    if (config == nullptr) throw NullReferenceError("An object latch needs its configuration.");
}

void ObjectLatch::Set(std::shared_ptr<Object> object) {
    // A second call replaces the first object and gives up the latch's share in it.
    held_ = std::move(object);
    isSet_ = true;
}

const TypeInfo& ObjectLatch::StaticType() {
    // IsSet alone has a setter here, and it reaches the flag without going through Set.
    static const TypeInfo& info = TypeInfo::Describe<ObjectLatch>("ObjectLatch")
                                      .Property("Name", &ObjectLatch::Name)
                                      .Property("Value", &ObjectLatch::Value)
                                      .Property("IsSet", &ObjectLatch::IsSet, &ObjectLatch::SetIsSet);
    return info;
}

} // namespace Veltor::Common
