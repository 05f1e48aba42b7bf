/*
 * Builds the world in which the voxel component tests run. Tests fill the definitions and the
 * model files, then ShowModels hands them over: the map content wraps the rules it creates so that
 * they offer the definitions, and the files go in as the map's package. The content and its rules
 * keep only a pointer to the definitions, so that node has to stay in place while they are used.
 */
#pragma once

// A shown world for the voxel components: the descriptors' rules carry a
// voxel model definitions node, and the map's package holds model files.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteWorld.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TinyVoxelModels.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {

// The descriptor rules with model definitions.
class VoxelMapRules final : public MapRules {
public:
    VoxelMapRules(std::shared_ptr<const MapRules> base, const TextNode* definitions)
        : base_(std::move(base)), definitions_(definitions) {}
    const MapTileSet& TileSet() const override { return base_->TileSet(); }
    const ReadOnlyLookup* EntityDescriptors() const override { return base_->EntityDescriptors(); }
    std::vector<MapFaction> Factions(std::string_view name) const override { return base_->Factions(name); }
    // Hands out the very node the fixture holds. The other answers come from the wrapped rules.
    const TextNode* ModelDefinitions() const override { return definitions_; }

private:
    std::shared_ptr<const MapRules> base_;
    // Not owned.
    const TextNode* definitions_;
};

class VoxelMapContent final : public MapContent {
public:
    VoxelMapContent(const ReadOnlyLookup& descriptors, const TextNode* definitions)
        : base_(descriptors), definitions_(definitions) {}
    std::shared_ptr<const GridShape> Shape() const override { return base_.Shape(); }
    // The content has no files of its own; the models are found through the map's package.
    ContentFileSystem* FileSystem() const override { return nullptr; }
    std::shared_ptr<const MapRules> CreateMapRules(const GridMap& map, std::string_view id,
                                                   const RuleSections& sections) const override {
        return std::make_shared<VoxelMapRules>(base_.CreateMapRules(map, id, sections), definitions_);
    }
    // Wrapped in the same way as the rules of a map, so the definitions are there whichever way
    // the rules are made.
    std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view id) const override {
        return std::make_shared<VoxelMapRules>(base_.CreateDefaultRules(id), definitions_);
    }
    const TypeRegistry& ObjectTypes() const override { return base_.ObjectTypes(); }

private:
    Veltor::Testing::DescriptorMapContent base_;
    const TextNode* definitions_;
};

struct VoxelWorld : Common::Testing::PaletteWorld {
    // Model "name" with its transforms, of that many sections and frames.
    void AddModel(const std::string& name, int32_t sections, int32_t frames) {
        // Only fills the table. The package is made from it in ShowModels, so models have to be
        // added before that.
        modelFiles[name + ".vxm"] = Bytes(TinyModel(sections));
        modelFiles[name + ".vxt"] = Bytes(TinyTransforms(sections, frames));
    }

    // Shows a world whose world entity has the configurations; the
    // participants are named Multi0, Multi1 ...
    void ShowModels(std::vector<std::shared_ptr<ComponentConfig>> worldConfigs, int32_t participants = 0) {
        // A renderer may already be there, and then it is kept.
        if (QuadBatchRenderer::Current() == nullptr) MakeRenderer();
        // The configurations must be in the rules before the map is loaded and the world is made
        // from them.
        rules.AddConfigs("world", std::move(worldConfigs));
        voxelContent = std::make_unique<VoxelMapContent>(rules.Lookup(), &definitions);
        std::unique_ptr<GridMap> map = Veltor::Testing::LoadTestMap(*voxelContent, 8, 8, "0,0,8,8");
        // Set while the map is still held here, since the world takes it over on the next line and
        // its components load their models as they are made.
        map->Package = Veltor::Testing::Package("models", modelFiles);
        auto world = std::make_unique<SimulationWorld>(std::move(map), nullptr, WorldKind::Match);
        // Without participants this has to be skipped, as there would be no first one to hand
        // over.
        if (participants > 0) {
            std::vector<std::unique_ptr<ParticipantObject>> all;
            std::vector<ParticipantObject*> raw;
            for (int32_t i = 0; i < participants; ++i) {
                ParticipantSetup setup;
                setup.InternalName = fmt::format("Multi{}", i);
                setup.DisplayName = setup.InternalName;
                // One bit for each participant: the third, with i = 2, gets 4. The shift is done
                // in 64 bits, so i has to stay below 64.
                setup.OwnMask = uint64_t{1} << i;
                all.push_back(std::make_unique<ParticipantObject>(*world, setup));
                // Noted before the owning vector is moved away. The objects stay where they are,
                // so the pointer to the first remains good.
                raw.push_back(all.back().get());
            }
            world->SetParticipants(std::move(all), raw.front());
        }
        auto recording = std::make_unique<Common::Testing::RecordingPaletteBank>(log);
        // The renderer takes ownership just below, so this plain pointer is good only while that
        // renderer lives.
        bank = recording.get();
        renderer = std::make_unique<WorldRenderer>(std::move(world), shown.target, shown.viewportSettings,
                                                   shown.graphics, std::move(recording));
    }

    // Needs a shown world, as there is no renderer before that.
    SimulationWorld& World() { return renderer->World(); }

    // A plain palette of that name in the presenter.
    void AddPalette(const std::string& name) {
        std::vector<uint32_t> colours(256, 0xFF000000u);
        renderer->AddPalette(name, std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false, false);
    }

    // Declared before voxelContent, which points at it, and so destroyed after it.
    TextNode definitions;
    std::map<std::string, std::string> modelFiles;
    // Held by the fixture so that the content lives on after ShowModels returns.
    std::unique_ptr<VoxelMapContent> voxelContent;
};

} // namespace Veltor::Tesk::Testing
