#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentFolderCheck.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/SingleContentLease.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryRoot.h"

namespace Veltor::Yarv2 {

StorageOutcome CheckContentFolder(std::string_view absoluteFolder, int32_t kind, const CancellationSource* token) {
    const CatalogueHolder holder(BuiltInCatalogue());
    const SingleContentLease lease;
    if (kind != 1 && kind != 2) return holder.VerifyKind(nullptr, CatalogueFileOpener(), kind, nullptr, &lease, token);
    auto opened = DirectoryRoot::Open(absoluteFolder);
    if (!opened.Succeeded()) return StorageOutcome::Failure(opened.Error());
    const std::shared_ptr<DirectoryRoot> root = opened.Value();
    struct RootCloser {
        DirectoryRoot& root;
        ~RootCloser() { root.Dispose(); }
    } closer{*root};
    const ManifestRequest request = holder.RequestForKind(kind);
    return holder.VerifyKind(&request, OpenerBelow(root), kind, nullptr, &lease, token);
}

} // namespace Veltor::Yarv2
