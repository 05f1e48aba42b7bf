#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDefinition.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDownload.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPackageRecord.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSource.h"

namespace Veltor::Common {

namespace ContentDefinitionDetail {

template <class Record>
OrderedMap<std::string, std::shared_ptr<const Record>> LoadRecords(const ReadOnlyFileSystem& files,
                                                                   const std::vector<std::string>& names) {
    OrderedMap<std::string, std::shared_ptr<const Record>> table;
    for (const TextEntry& entry : LoadAndMergeTextFiles(files, names)) {
        if (!entry.Key()) continue;
        table.Set(std::string(entry.Key().View()), std::make_shared<const Record>(entry.Node()));
    }
    return table;
}

} // namespace ContentDefinitionDetail

ContentDefinition::ContentDefinition(const TextNode& node) {
    TypedObjectLoader::LoadFieldsFromTextNode(*this, node);
    if (const TextEntry* packages = node.EntryWithKey(PackagesKey)) {
        for (const TextEntry& entry : packages->Node().Children()) {
            if (!entry.Key()) continue;
            Packages.Set(std::string(entry.Key().View()), std::make_shared<const ContentPackageRecord>(entry.Node()));
        }
    }
}

std::unique_ptr<ContentDefinition> ContentDefinition::FromNode(const TextNode& node) {
    return std::make_unique<ContentDefinition>(node);
}

ContentSourceTable ContentDefinition::LoadSources(const ReadOnlyFileSystem& files) const {
    return ContentDefinitionDetail::LoadRecords<ContentSource>(files, SourceFiles);
}

ContentDownloadTable ContentDefinition::LoadDownloads(const ReadOnlyFileSystem& files) const {
    return ContentDefinitionDetail::LoadRecords<ContentDownload>(files, DownloadFiles);
}

const TypeInfo& ContentDefinition::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContentDefinition>("ContentDefinition")
                                      .Base<ContentSection>()
                                      .Field("QuickDownload", &ContentDefinition::QuickDownload)
                                      .Field("LaunchMod", &ContentDefinition::TargetMod)
                                      .Field("Downloads", &ContentDefinition::DownloadFiles)
                                      .Field("Sources", &ContentDefinition::SourceFiles)
                                      .NodeConstructor(&ContentDefinition::FromNode);
    return info;
}

} // namespace Veltor::Common
