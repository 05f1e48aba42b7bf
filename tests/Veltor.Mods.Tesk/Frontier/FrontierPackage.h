#pragma once

// What the frontier package's tests share: its folder and the code modules
// it lists (the engine's, the shared rules and the first game's).

#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"

#include <filesystem>

namespace Veltor::Tesk::Testing {

inline std::filesystem::path FrontierFolder() {
    return std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "frontier";
}

inline void RegisterFrontierModules(TypeRegistry& registry) {
    Common::HeadlessMatchContent::RegisterEngineAndCommon(registry);
    registry.AddModule("Veltor.Mods.Tesk", &RegisterTypes);
}

} // namespace Veltor::Tesk::Testing
