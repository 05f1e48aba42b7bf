#pragma once

// Put on the world descriptor, builds the world's user interface: the
// window opened for the world and the root widget by world kind (the menu
// background, the map editor, any other world). ResetUi resets the user
// interface before either is built.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class WorldUiLoaderConfig final : public ComponentConfig {
public:
    std::string ShellWorldRoot = "MENU_BACKGROUND_ROOT";
    std::string GameWorldRoot = "INGAME_ROOT";
    std::string EditorWorldRoot = "EDITOR_ROOT";
    std::string WorldWindow = "WORLD_WINDOW";
    bool ResetUi = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
