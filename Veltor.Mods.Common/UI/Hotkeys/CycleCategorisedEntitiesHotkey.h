#pragma once

// Cycles through the viewer's placed entities of one kind whose descriptor
// lacks a second kind and that have an enabled component of a listed kind,
// ordered by the first text the first enabled one lists (ascending,
// ordinal). The member's sound plays before each selection. The kinds come
// from the rules (by default production structures that do not move, by
// the first queue type of their preferred-producer mark).

#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyLogicBase.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyQueries.h"

#include <functional>
#include <vector>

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

class CycleCategorisedEntitiesHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "CycleProducersKey";
    struct Kinds {
        std::function<bool(const SimEntity&)> HasKind;
        std::function<bool(const EntityDescriptor&)> DescriptorHasExcludedKind;
        // The entity's components of the listed kind, in its order.
        std::function<std::vector<HotkeyQueries::ListedComponent>(const SimEntity&)> Listed;
    };
    static Kinds DefaultKinds();

    CycleCategorisedEntitiesHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                   const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings,
                                   Kinds kinds = DefaultKinds());
    static std::unique_ptr<CycleCategorisedEntitiesHotkey>
    Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
           const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;
    const std::string& Sound() const noexcept { return sound_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    Viewport* viewport_;
    SelectionSet* selection_;
    Kinds kinds_;
    std::string sound_;
};

} // namespace Veltor::Common
