/*
 * Creates the relay component and describes its configuration type, marked as creatable.
 */
#include "Veltor.Mods.Common/Editor/EditorRenderRelayConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/EditorRenderRelay.h"

namespace Veltor::Common {

// A new relay has no inner object, so it draws nothing until one is set.
std::unique_ptr<Object> EditorRenderRelayConfig::Create(EntityInitContext&) const {
    return std::make_unique<EditorRenderRelay>();
}

const TypeInfo& EditorRenderRelayConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EditorRenderRelayConfig>("EditorRenderRelayConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
