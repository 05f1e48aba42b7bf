#pragma once

// What a manifest of catalogued content is made from: the catalogue it is
// matched against and the components it records.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/Catalogue.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ComponentList.h"

#include <memory>

namespace Veltor::Yarv2 {

class ManifestCatalogueSource {
public:
    // ArgumentNullError naming "catalogue" or "components".
    ManifestCatalogueSource(std::shared_ptr<const Catalogue> catalogue,
                            std::shared_ptr<const ComponentList> components);

    const std::shared_ptr<const Catalogue>& CatalogueOf() const noexcept { return catalogue_; }
    const std::shared_ptr<const ComponentList>& Components() const noexcept { return components_; }

private:
    std::shared_ptr<const Catalogue> catalogue_;
    std::shared_ptr<const ComponentList> components_;
};

} // namespace Veltor::Yarv2
