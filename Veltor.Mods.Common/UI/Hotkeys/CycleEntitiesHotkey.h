#pragma once

// Cycles through the viewer's entities of one kind that are in the world,
// in the world's order: each press selects the one after the selected one
// and centres the view on it. The kind comes from the rules (by default
// resource gatherers).

#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyLogicBase.h"
#include <functional>

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class EntityDescriptor;
class SimEntity;
class SimulationWorld;
class Viewport;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class SelectionSet;

class CycleEntitiesHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "CycleGatherersKey";
    struct Kinds {
        std::function<bool(const SimEntity&)> HasKind;
    };
    static Kinds DefaultKinds();

    CycleEntitiesHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                        const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings,
                        Kinds kinds = DefaultKinds());
    static std::unique_ptr<CycleEntitiesHotkey> Create(WidgetNode& widget, SimulationWorld& world,
                                                       WorldRenderer& renderer,
                                                       const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    Viewport* viewport_;
    SelectionSet* selection_;
    Kinds kinds_;
};

} // namespace Veltor::Common
