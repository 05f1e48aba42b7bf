#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPackageRecord.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Veltor::Common {

ContentPackageRecord::ContentPackageRecord(const TextNode& node) {
    TypedObjectLoader::LoadFieldsFromTextNode(*this, node);
}

bool ContentPackageRecord::TestFileExists(const std::string& file) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::path(ResolveDirectoryTokens(file)), ignored);
}

bool ContentPackageRecord::IsInstalled() const {
    return std::all_of(TestFiles.begin(), TestFiles.end(), TestFileExists);
}

const TypeInfo& ContentPackageRecord::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContentPackageRecord>("ContentPackageRecord")
                                      .Field("Title", &ContentPackageRecord::Title)
                                      .Field("Identifier", &ContentPackageRecord::Identifier)
                                      .Field("TestFiles", &ContentPackageRecord::TestFiles)
                                      .Field("Sources", &ContentPackageRecord::SourceKeys)
                                      .Field("Download", &ContentPackageRecord::DownloadKey)
                                      .Field("Required", &ContentPackageRecord::Required);
    return info;
}

} // namespace Veltor::Common
