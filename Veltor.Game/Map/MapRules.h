#pragma once

// The rule set built for one map, as far as the map itself reads it. The
// content's rule sets implement it.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class MapPreviewContributor;
class MusicTrack;
struct SoundSetTables;
class MapTileSet;
class ReadOnlyLookup;
class TextNode;

// A faction component of an entity descriptor, as far as maps read it.
struct MapFaction {
    // The faction's key (its internal name): what a client's faction
    // choice and the participants' faction resolution name.
    std::string Key;
    // Players may pick it in the lobby.
    bool Selectable = false;
    // The name players read (a message key or the text itself); none shows
    // the key.
    std::string Name{};
};

class MapRules {
public:
    virtual ~MapRules() = default;

    virtual const MapTileSet& TileSet() const = 0;

    // The preview contributors among the components of the named entity
    // descriptor, in component order; none for a descriptor without any or
    // a name the rules do not know. They live as long as the rule set.
    virtual std::vector<const MapPreviewContributor*> PreviewContributors(std::string_view descriptorName) const {
        (void)descriptorName;
        return {};
    }

    // The faction components of the named entity descriptor, in component
    // order; none for a descriptor without any or a name the rules do not
    // know.
    virtual std::vector<MapFaction> Factions(std::string_view descriptorName) const {
        (void)descriptorName;
        return {};
    }

    // The entity descriptors of the rule set by lower-case name; null for
    // rules that define no entities. They live as long as the rule set.
    virtual const ReadOnlyLookup* EntityDescriptors() const { return nullptr; }

    // The music of the rule set by name, in the order the rules define it;
    // null for rules without music. It lives as long as the rule set.
    using MusicTable = OrderedMap<std::string, std::shared_ptr<const MusicTrack>>;
    virtual const MusicTable* Music() const { return nullptr; }
    // The rule set's speech and notification sound sets; null for rules
    // without sounds. They live as long as the rule set.
    virtual const SoundSetTables* SoundTables() const { return nullptr; }
    // The rule set's voxel model definitions: one child per image, each
    // with one child per sequence whose value names the model (and its
    // transforms); null for rules without any. It lives as long as the rule
    // set.
    virtual const TextNode* ModelDefinitions() const { return nullptr; }

protected:
    MapRules() = default;
    MapRules(const MapRules&) = default;
    MapRules& operator=(const MapRules&) = default;
};

} // namespace Veltor
