#pragma once

// What the developer overlays' tests stand in for: a text command registry
// and a font that draws nothing.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {

// Keeps what is registered with it, in order.
class CommandBook final : public Object, public TextCommandRegistry {
public:
    void Register(std::string_view name, TextCommandHandler& handler) override {
        handlers.emplace_back(std::string(name), &handler);
    }
    void RegisterHelp(std::string_view name, std::string_view helpText) override {
        help.emplace_back(std::string(name), std::string(helpText));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CommandBook>("OverlayCommandBook").Interface<TextCommandRegistry>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<std::pair<std::string, TextCommandHandler*>> handlers;
    std::vector<std::pair<std::string, std::string>> help;
};

class SilentFace final : public TextFace {
public:
    Int2Pair Measure(std::string_view) const override { return {}; }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
};

} // namespace Veltor::Common::Testing
