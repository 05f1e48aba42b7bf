#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDownload.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/PackageDownloadContext.h"

namespace Veltor::Common {

ContentDownload::ContentDownload(const TextNode& node) {
    if (node.Value()) Title = std::string(node.Value().View());
    TypedObjectLoader::LoadFieldsFromTextNode(*this, node);
}

PackageDownloadInfo ContentDownload::ToDownloadInfo() const {
    PackageDownloadInfo info;
    info.Title = Title;
    info.DirectAddress = Address;
    info.MirrorListAddress = MirrorList;
    info.ExpectedDigest = Digest;
    info.PackageType = PackageType;
    info.ExtractionMap = Extract;
    return info;
}

const TypeInfo& ContentDownload::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContentDownload>("ContentDownload")
                                      .Field("URL", &ContentDownload::Address)
                                      .Field("MirrorList", &ContentDownload::MirrorList)
                                      .Field("SHA256", &ContentDownload::Digest)
                                      .Field("Type", &ContentDownload::PackageType)
                                      .Field("Extract", &ContentDownload::Extract);
    return info;
}

} // namespace Veltor::Common
