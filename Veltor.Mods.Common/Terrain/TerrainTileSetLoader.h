#pragma once

// What the content set-up asks for the tile sets its manifest lists.

#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <string_view>

namespace Veltor {
class ReadOnlyFileSystem;
}

namespace Veltor::Common {

class TerrainTileSet;

class TerrainTileSetLoader final : public Object {
public:
    // The tile set of the file (see TerrainTileSet's constructor).
    std::shared_ptr<const TerrainTileSet> Load(const ReadOnlyFileSystem& fileSystem, std::string_view path) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
