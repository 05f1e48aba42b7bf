#pragma once

// Cycles through the viewer's entities of one kind, those whose flag of a
// second kind is set first, then by ascending ID. With none, the first of
// the viewer's entities of a third kind whose descriptor has a fourth
// kind is selected. The kinds come from the rules (by default production
// structures ordered by their preferred-producer mark, and selectable
// units that deploy into a structure).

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

class CycleOrderedEntitiesHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "CycleBasesKey";
    struct Kinds {
        std::function<bool(const SimEntity&)> HasKind;
        // The first ordering key.
        std::function<bool(const SimEntity&)> PrimaryFlag;
        std::function<bool(const SimEntity&)> HasFallbackKind;
        std::function<bool(const EntityDescriptor&)> DescriptorHasFallbackConfig;
    };
    static Kinds DefaultKinds();

    CycleOrderedEntitiesHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                               const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings,
                               Kinds kinds = DefaultKinds());
    static std::unique_ptr<CycleOrderedEntitiesHotkey>
    Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
           const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;
    // The key's step, for the buttons that cycle the same way: the next of
    // the viewer's entities of the kind becomes the selection (or the
    // fallback entity) and the view centres on it. False when there was
    // none of either.
    static bool SelectNext(SimulationWorld& world, Viewport& viewport, SelectionSet& selection, const Kinds& kinds);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    Viewport* viewport_;
    SelectionSet* selection_;
    Kinds kinds_;
};

} // namespace Veltor::Common
