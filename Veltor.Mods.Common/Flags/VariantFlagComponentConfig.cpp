/*
 * Holds the variant tables and links the map editor to the running component. EditorOptions builds
 * a drop-down whose callbacks read and write a VariantFlagValue among an entity's initial values.
 * Create later reads that same value and hands it to the VariantFlagComponent as its starting
 * variant.
 */
#include "Veltor.Mods.Common/Flags/VariantFlagComponentConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponent.h"
#include "Veltor.Mods.Common/Flags/VariantFlagValue.h"

namespace Veltor::Common {

// Two variants mapped to the same flag list that flag twice; duplicates are not removed.
std::vector<std::string> VariantFlagComponentConfig::GrantedFlagNames() const {
    std::vector<std::string> names;
    for (const auto& [variant, flag] : Flags) names.push_back(flag);
    return names;
}

std::vector<std::string> VariantFlagComponentConfig::ReadFlagNames() const {
    std::vector<std::string> names;
    // Null conditions read no flags and are skipped. A flag read by several conditions appears
    // once for each of them.
    for (const auto& [variant, condition] : Conditions)
        if (condition != nullptr)
            names.insert(names.end(), condition->FlagNames().begin(), condition->FlagNames().end());
    return names;
}

std::vector<EditorOption> VariantFlagComponentConfig::EditorOptionsFor(const EntityDescriptor&, WorldRenderer&) const {
    std::vector<EditorOption> options;
    for (auto&& option : EditorOptions()) options.emplace_back(std::move(option));
    return options;
}

std::vector<EditorTextDropDownOption> VariantFlagComponentConfig::EditorOptions() const {
    if (Labels.Count() == 0) return {};
    OrderedMap<std::string, std::string> choices = Labels;
    // The empty key stands for no variant. It matches what CurrentChoice returns when the entity
    // has no value, so NoneLabel is then the choice shown.
    choices.Set(std::string(), NoneLabel);
    EditorTextDropDownOption option;
    option.Label = EditorLabel;
    option.DisplayOrder = EditorOrder;
    // Captures its own copy of the table, so the option does not depend on the local map after the
    // return.
    option.Choices = [choices] { return choices; };
    // The two callbacks below keep this raw pointer, so the configuration must outlive the options
    // made from it.
    const VariantFlagComponentConfig* self = this;
    option.CurrentChoice = [self](const EntityInitValues& entity) {
        const VariantFlagValue* value = entity.GetOrDefault<VariantFlagValue>(self);
        return value != nullptr ? value->Value() : std::string();
    };
    option.ChoiceChanged = [self](EntityInitValues& entity, const std::optional<std::string>& value) {
        // The old value is removed before the new one is added, so a change replaces it instead of
        // leaving two for this component. Going from "a" to "b" leaves only "b"; choosing the
        // empty variant, or passing no value, leaves none.
        if (VariantFlagValue* old = entity.GetOrDefault<VariantFlagValue>(self)) entity.Values().Remove(*old);
        if (value.has_value() && !value->empty())
            entity.Add(std::make_shared<VariantFlagValue>(self->InstanceName, *value));
    };
    return {std::move(option)};
}

std::unique_ptr<Object> VariantFlagComponentConfig::Create(EntityInitContext& context) const {
    const VariantFlagValue* initial = context.GetOrDefault<VariantFlagValue>(this);
    // Without an initial value the component starts with no variant. A value that is not a key of
    // Flags is still passed on, but Apply then refuses it and nothing becomes current.
    return std::make_unique<VariantFlagComponent>(
        *this, initial != nullptr ? std::optional<std::string>(initial->Value()) : std::nullopt);
}

const TypeInfo& VariantFlagComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<VariantFlagComponentConfig>("VariantFlagComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<EditorOptionProvider>()
                                      .Field("Flags", &VariantFlagComponentConfig::Flags)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("Conditions", &VariantFlagComponentConfig::Conditions)
                                      .Field("Labels", &VariantFlagComponentConfig::Labels)
                                      .Field("NoneLabel", &VariantFlagComponentConfig::NoneLabel)
                                      .Field("EditorOrder", &VariantFlagComponentConfig::EditorOrder)
                                      .Field("PlugCellOffset", &VariantFlagComponentConfig::PlugCellOffset)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
