/*
 * Ties a descriptor to its checked identifiers, leaving every other value to be read through the
 * descriptor.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestHeader.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestChecks.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

ManifestHeader::ManifestHeader(std::shared_ptr<const ManifestDescriptor> descriptor,
                               const std::vector<std::string>& identifiers)
    : descriptor_(std::move(descriptor)) {
    if (!descriptor_) throw ArgumentNullError("descriptor");
    // Reads the descriptor, hence the null test first. {"classic", "yarv-content"} passes;
    // {"classic"} does not.
    CheckIdentifierList(identifiers, descriptor_->Format().First);
    identifiers_ = ReadOnlyTextCopy(identifiers);
}

} // namespace Veltor::Yarv2
