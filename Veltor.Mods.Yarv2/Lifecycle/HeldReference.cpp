/*
 * Describes HeldReference once, on the first call, and returns that same description afterwards.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/HeldReference.h"

namespace Veltor::Yarv2 {

const TypeInfo& HeldReference::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HeldReference>("HeldReference");
    return info;
}

} // namespace Veltor::Yarv2
