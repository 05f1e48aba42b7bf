/*
 * Stores the catalogue and component list a manifest build reads, and refuses to exist without
 * either.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestCatalogueSource.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

ManifestCatalogueSource::ManifestCatalogueSource(std::shared_ptr<const Catalogue> catalogue,
                                                 std::shared_ptr<const ComponentList> components)
    : catalogue_(std::move(catalogue)), components_(std::move(components)) {
    // The parameters were moved from above, so the members are tested instead.
    if (!catalogue_) throw ArgumentNullError("catalogue");
    if (!components_) throw ArgumentNullError("components");
}

} // namespace Veltor::Yarv2
