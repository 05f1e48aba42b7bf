/*
 * Describes the current selection in three labels: name, health and description. Nothing is
 * cached; each callback asks FirstSelected again, so the panel follows the selection without being
 * notified of changes. The static helpers turn one entity into text and return no value when it
 * has none to show. The constructor only finds the labels and attaches the callbacks.
 */
#include "Veltor.Mods.Common/UI/InGame/SelectionInfoPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Markers/ViewerNameComponent.h"
#include "Veltor.Mods.Common/Production/CatalogEntryConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

SimEntity* SelectionInfoPanel::FirstSelected(const SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    // Checking for the component first means the selection is fetched below only when the world
    // entity has one.
    if (worldEntity == nullptr || worldEntity->GetOrDefault<SelectionSet>() == nullptr) return nullptr;
    for (SimEntity* entity : SelectionSet::OfWorld(world).Selected())
        if (entity->InWorld() && !entity->Destroyed()) return entity;
    return nullptr;
}

std::string SelectionInfoPanel::NameOf(const SimEntity& entity) {
    // The first name component whose display flag is set wins; with none, the descriptor's name is
    // used.
    for (const ViewerNameComponent& name : entity.All<ViewerNameComponent>())
        if (name.Info().DisplayFlag()) return name.Info().TextFor(0);
    return entity.DescriptorName();
}

std::optional<std::string> SelectionInfoPanel::HealthOf(const SimEntity& entity) {
    const Health* health = entity.GetOrDefault<Health>();
    if (health == nullptr) return std::nullopt;
    // The list alternates argument names and values: 45 of 100 hit points goes in as health 45 and
    // maximum 100.
    return LocalizeText(HealthKey, {"health", fmt::format("{}", health->HitPoints()), "maximum",
                                    fmt::format("{}", health->MaxHitPoints())});
}

// The producible config takes precedence. An empty description there counts as missing, so the
// catalog entry is tried next, and only when both give nothing is there no value.
std::optional<std::string> SelectionInfoPanel::DescriptionOf(const SimEntity& entity) {
    const EntityDescriptor* type = entity.Descriptor();
    if (type == nullptr) return std::nullopt;
    std::string key;
    if (const ProducibleConfig* producible = type->GetConfigOrDefault<ProducibleConfig>())
        key = producible->Description;
    if (key.empty())
        if (const CatalogEntryConfig* entry = type->GetConfigOrDefault<CatalogEntryConfig>()) key = entry->Description;
    if (key.empty()) return std::nullopt;
    return LocalizeText(key);
}

SelectionInfoPanel::SelectionInfoPanel(WidgetNode& widget, SimulationWorld& world) {
    auto& name = RequiredWidget<TextLabelControl>(widget, NameLabelId, "The selection panel");
    auto& health = RequiredWidget<TextLabelControl>(widget, HealthLabelId, "The selection panel");
    auto& description = RequiredWidget<TextLabelControl>(widget, DescriptionLabelId, "The selection panel");
    // The callbacks copy this pointer and run long after the constructor returns, so the world
    // must still exist whenever the widgets are asked.
    SimulationWorld* w = &world;

    // Hides the whole panel when no live entity is selected. The label callbacks still test for
    // null themselves and so do not rely on this having run first.
    widget.IsVisible = [w] { return FirstSelected(*w) != nullptr; };
    name.TextSource = [w]() -> std::optional<std::string> {
        const SimEntity* first = FirstSelected(*w);
        if (first == nullptr) return std::nullopt;
        // Uses the same liveness test as FirstSelected, so the count matches what can be shown. Of
        // four selected with one destroyed, the first gives the name and others is 2.
        int32_t others = 0;
        for (const SimEntity* entity : SelectionSet::OfWorld(*w).Selected())
            if (entity != first && entity->InWorld() && !entity->Destroyed()) ++others;
        // A single entity shows its plain name; the localized group text is used from two upwards.
        if (others == 0) return NameOf(*first);
        return LocalizeText(GroupNameKey, {"name", NameOf(*first), "others", fmt::format("{}", others)});
    };
    health.TextSource = [w]() -> std::optional<std::string> {
        const SimEntity* first = FirstSelected(*w);
        return first != nullptr ? HealthOf(*first) : std::nullopt;
    };
    // Tests for the component directly, so an entity without health hides the label instead of
    // leaving it blank.
    health.IsVisible = [w] {
        const SimEntity* first = FirstSelected(*w);
        return first != nullptr && first->GetOrDefault<Health>() != nullptr;
    };
    description.TextSource = [w]() -> std::optional<std::string> {
        const SimEntity* first = FirstSelected(*w);
        return first != nullptr ? DescriptionOf(*first) : std::nullopt;
    };
    // Runs the same lookup as the text, so the label shows exactly when there is a description.
    description.IsVisible = [w] {
        const SimEntity* first = FirstSelected(*w);
        return first != nullptr && DescriptionOf(*first).has_value();
    };
}

const TypeInfo& SelectionInfoPanel::StaticType() {
    // Described once, on the first call. The argument keys are listed in the order in which Create
    // takes its parameters.
    static const TypeInfo& info = TypeInfo::Describe<SelectionInfoPanel>("SelectionInfoPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &SelectionInfoPanel::Create);
    return info;
}

} // namespace Veltor::Common
