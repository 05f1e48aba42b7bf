/*
 * Fills a terrain type record from a data-tree node: the constructor hands the object to the typed
 * loader, which relies on the field table from StaticType.
 */
#include "Veltor.Game/Map/TerrainTypeRecord.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

TerrainTypeRecord::TerrainTypeRecord(const TextNode& node) { TypedObjectLoader::LoadFieldsFromTextNode(*this, node); }

const TypeInfo& TerrainTypeRecord::StaticType() {
    // Described once, on first use. Only Type is marked required, so a node may omit the other
    // three keys.
    static const TypeInfo& info = TypeInfo::Describe<TerrainTypeRecord>("TerrainTypeRecord")
                                      .Field("Type", &TerrainTypeRecord::Type, FieldOptions::RequiredField())
                                      .Field("Color", &TerrainTypeRecord::Color)
                                      .Field("RestrictPlayerColor", &TerrainTypeRecord::RestrictPlayerColor)
                                      .Field("TargetTypes", &TerrainTypeRecord::TargetTypes);
    return info;
}

} // namespace Veltor
