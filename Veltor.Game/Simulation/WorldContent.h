#pragma once

// What the world of a content's map asks of the content: the map, opened and
// prepared for it, and the manifest and object creator that give it its
// default input mode and its speeds, and the digest of its rules files that
// the world's recordings carry. The content context implements it; the world
// needs nothing else of the content.

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class ContentManifest;
class GridMap;
class ObjectCreator;

class WorldContent {
public:
    virtual ~WorldContent() = default;

    // The map of that id, loaded and prepared; errors as the content has them.
    virtual std::unique_ptr<GridMap> OpenMap(std::string_view mapId) = 0;
    // A map made in memory and never saved, prepared as OpenMap prepares
    // the maps it loads; by default as it is.
    virtual std::unique_ptr<GridMap> PrepareNewMap(std::unique_ptr<GridMap> map);
    // Either may be null, for a content without them.
    virtual ContentManifest* Manifest() const noexcept = 0;
    virtual ObjectCreator* Creator() const noexcept = 0;
    // The digest of the rules files (see RulesDigest); empty for a content
    // that cannot say.
    virtual std::string RulesFilesDigest() const { return {}; }
};

} // namespace Veltor
