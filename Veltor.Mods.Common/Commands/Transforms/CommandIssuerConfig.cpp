/*
 * Supplies the default pointers and feedback for command-issuing configurations and describes
 * their fields by name. The constructor sets the three texts from CommandNames; the line colour
 * and the priority take their defaults in the class definition.
 */
#include "Veltor.Mods.Common/Commands/Transforms/CommandIssuerConfig.h"

#include "Veltor.Mods.Common/Orders/CommandNames.h"

namespace Veltor::Common {

CommandIssuerConfig::CommandIssuerConfig()
    : Pointer(CommandNames::DefaultPointer), BlockedPointer(CommandNames::DefaultBlockedPointer),
      CommandFeedback(CommandNames::DefaultFeedback) {}

const TypeInfo& CommandIssuerConfig::StaticType() {
    // The description is built on the first call and shared afterwards. Each name is tied to its
    // member here, so renaming a member leaves the described name unchanged unless the string is
    // edited too.
    static const TypeInfo& info = TypeInfo::Describe<CommandIssuerConfig>("CommandIssuerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Pointer", &CommandIssuerConfig::Pointer)
                                      .Field("BlockedPointer", &CommandIssuerConfig::BlockedPointer)
                                      .Field("CommandFeedback", &CommandIssuerConfig::CommandFeedback)
                                      .Field("TargetLineColor", &CommandIssuerConfig::TargetLineColor)
                                      .Field("RulePriority", &CommandIssuerConfig::RulePriority);
    return info;
}

} // namespace Veltor::Common
