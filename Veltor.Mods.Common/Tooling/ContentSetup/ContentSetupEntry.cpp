#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSetupEntry.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDefinition.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPackageRecord.h"

#include <algorithm>

namespace Veltor::Common {

ContentSetupEntry::ModStarter& ContentSetupEntry::StartMod() {
    static ModStarter starter = [](const std::string& modId) {
        ApplicationCore::ContentSetup(modId, LaunchArguments::CreateEmpty());
    };
    return starter;
}

std::shared_ptr<const ContentDefinition> ContentSetupEntry::DefinitionOf(const LayoutContent& content) {
    for (const std::shared_ptr<Object>& item : content.Manifest().CustomSections().Items())
        if (const auto* definition = TypeCast<ContentDefinition>(item.get()))
            return std::shared_ptr<const ContentDefinition>(item, definition);
    return nullptr;
}

bool ContentSetupEntry::RequiredPackagesInstalled(const ContentDefinition& definition) {
    return std::all_of(definition.Packages.begin(), definition.Packages.end(),
                       [](const auto& entry) { return !entry.second->Required || entry.second->IsInstalled(); });
}

ContentSetupEntry::ContentSetupEntry(LayoutContent& content) {
    std::shared_ptr<const ContentDefinition> definition = DefinitionOf(content);
    if (definition == nullptr) throw InvalidOperationError("The content has no content definition.");
    Open(definition);
}

void ContentSetupEntry::Open(const std::shared_ptr<const ContentDefinition>& definition) {
    if (definition == nullptr) throw ArgumentNullError("definition");
    const std::string modId = definition->TargetMod;
    const Action startMod = [modId] { QueueForNextTick([modId] { StartMod()(modId); }); };
    WidgetArgs args;
    args.Set(std::string(ContentArgument), definition);
    if (RequiredPackagesInstalled(*definition)) {
        args.Set(std::string(OnBackArgument), startMod);
        WidgetRoot::Instance().OpenWindow(ContentPanelWindow, args);
    } else {
        args.Set(std::string(OnContinueArgument), startMod);
        WidgetRoot::Instance().OpenWindow(ContentPromptWindow, args);
    }
}

const TypeInfo& ContentSetupEntry::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContentSetupEntry>("ContentSetupEntryLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Content}, &ContentSetupEntry::Create);
    return info;
}

} // namespace Veltor::Common
