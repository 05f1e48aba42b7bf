#include "Veltor.Mods.Yarv2/Lifecycle/ProvidedFlagInit.h"

namespace Veltor::Yarv2 {

// The constructor is private: only the loader makes an empty one.
std::unique_ptr<Object> ProvidedFlagInit::CreateEmpty() { return std::unique_ptr<Object>(new ProvidedFlagInit()); }

const TypeInfo& ProvidedFlagInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProvidedFlagInit>("ProvidedFlagInit")
                                      .Base<ValueInit<bool>>()
                                      .Factory(&ProvidedFlagInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Yarv2
