/*
 * Registers the faction init as a text-valued init, together with a factory for an empty one.
 */
#include "Veltor.Mods.Common/Data/FactionInit.h"

namespace Veltor::Common {

// A static member, so it may call the private default constructor.
std::unique_ptr<Object> FactionInit::CreateEmpty() { return std::unique_ptr<Object>(new FactionInit()); }

const TypeInfo& FactionInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FactionInit>("FactionInit")
                                      .Base<ValueInit<std::string>>()
                                      .Factory(&FactionInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
