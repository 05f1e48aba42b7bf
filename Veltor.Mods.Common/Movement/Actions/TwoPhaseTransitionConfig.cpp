/*
 * Holds the settings of a two-phase component, describes them by name to the type system and
 * builds the component from them. A new config first takes its pointers and feedback from the
 * shared command names, and the described fields give access to the values by name. The starting
 * mode is no setting: it comes from the init context when the component is created.
 */
#include "Veltor.Mods.Common/Movement/Actions/TwoPhaseTransitionConfig.h"

#include "Veltor.Game/Simulation/EntityInitContext.h"
#include "Veltor.Mods.Common/Commands/CommandNames.h"
#include "Veltor.Mods.Common/Movement/Actions/TwoPhaseModeInit.h"
#include "Veltor.Mods.Common/Movement/Actions/TwoPhaseTransition.h"

namespace Veltor::Common {

// Just the three values shared with other commands are set here; this constructor leaves the other
// settings alone.
TwoPhaseTransitionConfig::TwoPhaseTransitionConfig()
    : ReadyCursor(CommandNames::DefaultPointer), BlockedPointer(CommandNames::DefaultBlockedPointer),
      CommandFeedback(CommandNames::DefaultFeedback) {}

std::unique_ptr<Object> TwoPhaseTransitionConfig::Create(EntityInitContext& context) const {
    // The init is optional: without one the mode is 0, so an entity created with no explicit mode
    // needs no special case.
    const TwoPhaseModeInit* init = context.GetOrDefault<TwoPhaseModeInit>(this);
    return std::make_unique<TwoPhaseTransition>(*this, init != nullptr ? init->Value() : 0);
}

const TypeInfo& TwoPhaseTransitionConfig::StaticType() {
    using C = TwoPhaseTransitionConfig;
    // Built on the first call and shared afterwards. Each string is the name its member is known
    // by, so renaming a member in C++ leaves that name as it is unless the string changes too.
    static const TypeInfo& info = TypeInfo::Describe<C>("TwoPhaseTransitionConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("FirstModeFlag", &C::FirstModeFlag)
                                      .Field("SecondModeFlag", &C::SecondModeFlag)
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
