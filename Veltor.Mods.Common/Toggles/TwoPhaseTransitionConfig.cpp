/*
 * Describes the settings of a two-phase entity to the type system and the map editor, and makes
 * the component from them. The starting mode travels in a TwoPhaseModeInit: the editor's check box
 * writes it into an entity's initial values, and Create reads it back when the entity is made. The
 * mode numbers used here must therefore agree with those of TwoPhaseTransition.
 */
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransitionConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseModeInit.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransition.h"

namespace Veltor::Common {

TwoPhaseTransitionConfig::TwoPhaseTransitionConfig()
    : ReadyCursor(CommandNames::DefaultPointer), BlockedPointer(CommandNames::DefaultBlockedPointer),
      CommandFeedback(CommandNames::DefaultFeedback) {}

std::vector<EditorOption> TwoPhaseTransitionConfig::EditorOptionsFor(const EntityDescriptor&, WorldRenderer&) const {
    std::vector<EditorOption> options;
    // The temporary vector lives until the loop ends, so its check boxes can be moved out one by
    // one.
    for (auto&& option : EditorOptions()) options.emplace_back(std::move(option));
    return options;
}

std::vector<EditorCheckBoxOption> TwoPhaseTransitionConfig::EditorOptions() const {
    EditorCheckBoxOption box;
    box.Label = std::string(CheckBoxLabel);
    box.DisplayOrder = EditorOrder;
    box.Getter = [](const EntityInitValues& entity) {
        const TwoPhaseModeInit* init = entity.GetOrDefault<TwoPhaseModeInit>();
        // Only a stored 2 ticks the box. An entity without the value shows it clear, and so does
        // one stored with 0, 1 or 3.
        return init != nullptr && init->Value() == 2;
    };
    // The setter captures its own copy of the name, so it does not need this object to be alive
    // when the editor calls it.
    const std::string instance = InstanceName;
    box.Setter = [instance](EntityInitValues& entity, bool ticked) {
        // Old values go first, so that ticking and clearing in turn leaves one starting mode, not
        // a growing pile.
        entity.RemoveAll<TwoPhaseModeInit>();
        entity.Add(std::make_shared<TwoPhaseModeInit>(instance, ticked ? 2 : 0));
    };
    return {std::move(box)};
}

std::unique_ptr<Object> TwoPhaseTransitionConfig::Create(EntityInitContext& context) const {
    // The lookup passes this configuration along with the request. Without a stored value the
    // entity starts in mode 0, the first mode.
    const TwoPhaseModeInit* init = context.GetOrDefault<TwoPhaseModeInit>(this);
    return std::make_unique<TwoPhaseTransition>(*this, init != nullptr ? init->Value() : 0);
}

const TypeInfo& TwoPhaseTransitionConfig::StaticType() {
    using C = TwoPhaseTransitionConfig;
    // The description is built once, on the first call. A setting added to the class needs its own
    // Field entry here to be part of it.
    static const TypeInfo& info = TypeInfo::Describe<C>("TwoPhaseTransitionConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Interface<EditorOptionProvider>()
                                      .Field("FirstModeFlag", &C::FirstModeFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("SecondModeFlag", &C::SecondModeFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("AllowedTerrain", &C::AllowedTerrain)
                                      .Field("ReadyCursor", &C::ReadyCursor)
                                      .Field("BlockedPointer", &C::BlockedPointer)
                                      .Field("SwitchToSecondSounds", &C::SwitchToSecondSounds)
                                      .Field("SwitchToFirstSounds", &C::SwitchToFirstSounds)
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Field("IgnoreRamps", &C::IgnoreRamps)
                                      .Field("SetFacing", &C::SetFacing)
                                      .Field("Facing", &C::Facing)
                                      .Field("SkipTransition", &C::SkipTransition)
                                      .Field("SwitchBackBeforeMove", &C::SwitchBackBeforeMove)
                                      .Field("SwitchBackOnQuery", &C::SwitchBackOnQuery)
                                      .Field("EditorOrder", &C::EditorOrder)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
