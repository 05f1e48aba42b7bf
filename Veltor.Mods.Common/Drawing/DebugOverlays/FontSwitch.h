#pragma once

// A developer switch of the world entity: its text command flips Enabled,
// and it holds the renderer's font of the configuration's name, for the
// code that draws developer texts to read. It draws nothing itself.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SimEntity;
class SpriteFont;
} // namespace Veltor

namespace Veltor::Common {

class FontSwitchConfig final : public ComponentConfig {
public:
    static constexpr std::string_view DefaultFontName = "TinyBold";

    std::string FontName{DefaultFontName};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FontSwitch final : public Object, public TextCommandHandler, public WorldLoadedListener {
public:
    static constexpr std::string_view CommandName = "debug-font";
    static constexpr std::string_view HelpText = "switches the developer texts to the debug font and back";

    // KeyNotFoundError naming the font when the installed renderer has none
    // of FontName; without a renderer there is no font. The entity and the
    // configuration must outlive the switch.
    FontSwitch(SimEntity& entity, const FontSwitchConfig& config);

    // Null without a renderer.
    SpriteFont* Font() const noexcept { return font_; }
    const FontSwitchConfig& Config() const noexcept { return *config_; }
    SimEntity& Entity() const noexcept { return *entity_; }
    bool Enabled() const noexcept { return enabled_; }

    void WorldLoaded(SimulationWorld& world) override;
    // The switch's command flips Enabled; others leave it.
    void HandleCommand(std::string_view name, std::string_view arguments) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SpriteFont* font_;
    const FontSwitchConfig* config_;
    SimEntity* entity_;
    bool enabled_ = false;
};

} // namespace Veltor::Common
