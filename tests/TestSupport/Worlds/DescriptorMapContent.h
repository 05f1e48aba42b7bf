#pragma once

// A test map content whose rule sets carry entity descriptors, so that a
// world can be built of its maps (which needs at least the "world"
// descriptor). Otherwise as TestMapContent.

#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/NewMapHook.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Testing {

class DescriptorMapRules final : public MapRules, public NewMapHook {
public:
    DescriptorMapRules(const MapTileSet& tiles, const ReadOnlyLookup& descriptors, const MusicTable* music = nullptr,
                       const SoundSetTables* sounds = nullptr, std::vector<MapFaction> factions = {},
                       std::function<void(GridMap&)> newMap = {})
        : tiles_(tiles), descriptors_(descriptors), music_(music), sounds_(sounds), factions_(std::move(factions)),
          newMap_(std::move(newMap)) {}
    const MapTileSet& TileSet() const override { return tiles_; }
    const ReadOnlyLookup* EntityDescriptors() const override { return &descriptors_; }
    const MusicTable* Music() const override { return music_; }
    const SoundSetTables* SoundTables() const override { return sounds_; }
    // The same factions for every descriptor; none unless given.
    std::vector<MapFaction> Factions(std::string_view) const override { return factions_; }
    void InitializeNewMap(GridMap& map) const override {
        if (newMap_) newMap_(map);
    }

private:
    const MapTileSet& tiles_;
    const ReadOnlyLookup& descriptors_;
    const MusicTable* music_;
    const SoundSetTables* sounds_;
    std::vector<MapFaction> factions_;
    std::function<void(GridMap&)> newMap_;
};

// The descriptors must outlive the content and its maps.
class DescriptorMapContent final : public MapContent {
public:
    explicit DescriptorMapContent(const ReadOnlyLookup& descriptors, std::string_view shapeRules = "")
        : base_(shapeRules), descriptors_(descriptors) {}
    std::shared_ptr<const GridShape> Shape() const override { return base_.Shape(); }
    ContentFileSystem* FileSystem() const override { return nullptr; }
    std::shared_ptr<const MapRules> CreateMapRules(const GridMap&, std::string_view,
                                                   const RuleSections&) const override {
        return std::make_shared<DescriptorMapRules>(base_.tileSet, descriptors_, music, sounds);
    }
    std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view) const override {
        return std::make_shared<DescriptorMapRules>(base_.tileSet, descriptors_, music, sounds);
    }
    const TypeRegistry& ObjectTypes() const override { return objectTypes != nullptr ? *objectTypes : base_.types; }
    TestTileSet& TileSet() noexcept { return base_.tileSet; }
    // The classes ObjectTypes answers with in place of the content's own
    // (the engine core's), when set; it must outlive the content.
    const TypeRegistry* objectTypes = nullptr;
    // The music table the rule sets made from now on carry; it must outlive them.
    const MapRules::MusicTable* music = nullptr;
    // The same for the sound sets.
    const SoundSetTables* sounds = nullptr;

private:
    TestMapContent base_;
    const ReadOnlyLookup& descriptors_;
};

} // namespace Veltor::Testing
