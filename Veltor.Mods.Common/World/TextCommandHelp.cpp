/*
 * Connects the help command to the command table and prints the table's listing when the command
 * is run. WorldLoaded has to come first, since it finds the table that HandleCommand reads.
 */
#include "Veltor.Mods.Common/World/TextCommandHelp.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/World/ChatCommands.h"
#include "Veltor.Mods.Common/World/TextCommandTable.h"

#include <fmt/format.h>

namespace Veltor::Common {

void TextCommandHelp::WorldLoaded(SimulationWorld& world) {
    world_ = &world;
    SimEntity* worldEntity = world.WorldEntity();
    table_ = worldEntity != nullptr ? worldEntity->GetOrDefault<TextCommandTable>() : nullptr;
    if (table_ == nullptr) throw NullReferenceError("The world entity has no text command table for the help command.");
    // The table keeps a plain pointer to this handler, which therefore has to live as long as
    // commands can be dispatched.
    ChatCommands::RegisterWithHelp(*table_, CommandName, HelpKey, *this);
}

void TextCommandHelp::HandleCommand(std::string_view, std::string_view) {
    // Before WorldLoaded has found a table, the command prints nothing, not even the header.
    if (table_ == nullptr) return;
    NotificationLog::AddLine(HeaderKey);
    for (const auto& [name, text] : table_->HelpListing()) {
        // The listing already fills gaps with the table's fixed default line; HasHelp tells those
        // apart, so that the localized text is shown instead.
        const std::string help = table_->HasHelp(name) ? text : LocalizeText(NoDescriptionKey);
        NotificationLog::AddLineFrom(NotificationLog::SystemSender, fmt::format("{}{}{}", name, Separator, help));
    }
}

const TypeInfo& TextCommandHelp::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextCommandHelp>("TextCommandHelp").Interface<WorldLoadedListener>();
    return info;
}

std::unique_ptr<Object> TextCommandHelpConfig::Create(EntityInitContext&) const {
    return std::make_unique<TextCommandHelp>();
}

const TypeInfo& TextCommandHelpConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextCommandHelpConfig>("TextCommandHelpConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
