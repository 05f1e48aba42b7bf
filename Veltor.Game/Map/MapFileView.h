#pragma once

#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"

namespace Veltor {

class GridMap;

// A map as a file system: names its package holds first, the content's
// files for the rest (GridMap::OpenFile). The map must outlive the view.
class MapFileView final : public ReadOnlyFileSystem {
public:
    explicit MapFileView(const GridMap& map) : map_(&map) {}

    const GridMap& Map() const noexcept { return *map_; }

    std::unique_ptr<Stream> Open(std::string_view name) const override;
    bool TryOpen(std::string_view name, std::unique_ptr<Stream>& stream) const override;
    bool Exists(std::string_view name) const override;

private:
    const GridMap* map_;
};

} // namespace Veltor
