/*
 * Hands the manifest's grid section to GridShape on each call; an empty node stands in for an
 * absent section, giving the defaults.
 */
#include "Veltor.Game/Services/GridTypeSource.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/GridShape.h"

namespace Veltor {

int32_t GridTypeSource::Read() const {
    const TextNode* node = manifest_->TopLevel().Find(SectionKey);
    return GridShape(node != nullptr ? *node : TextNode()).GridTypeValue();
}

} // namespace Veltor
