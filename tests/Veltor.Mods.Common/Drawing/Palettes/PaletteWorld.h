/*
 * Show builds a map, a world and a WorldRenderer from the configurations and files set beforehand,
 * and hands the renderer a palette bank that records calls before passing them on. Tests then read
 * the log for the order of calls, or ask Colour and Has for what the real bank ended up holding.
 * The recorder writes into a log owned by PaletteWorld, and PaletteWorld keeps a borrowed pointer
 * to the recorder after the renderer has taken it over. So files must be filled before Show,
 * Colour and Has need a Show before them, and the renderer is released first in TearDown.
 */
#pragma once

// A world whose world entity holds the palette providers given, shown by a
// presenter over a real palette bank on the recording renderer. The bank
// also writes down every registration, replacement and colour shift. The
// content's files are in memory, and its frame loaders read PNG sheets.

#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Presentation/RendererPaletteBank.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"

#include "../../../Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Writes its line before forwarding, so a call that throws in the real bank still leaves its
// trace. The log is borrowed and must outlive this object.
class RecordingPaletteBank final : public WorldPaletteBank {
public:
    explicit RecordingPaletteBank(std::vector<std::string>& log) : log_(&log) {}
    bool Contains(std::string_view name) const override { return bank_.Contains(name); }
    int32_t Rows() const override { return bank_.Rows(); }
    std::shared_ptr<TextureApi> ColourTexture() const override { return bank_.ColourTexture(); }
    // A modifiable palette named "a" is logged as "add a modifiable", a fixed one as "add a".
    void AddPalette(const std::string& name, std::shared_ptr<const PaletteView> palette, bool modifiable) override {
        log_->push_back("add " + name + (modifiable ? " modifiable" : ""));
        bank_.AddPalette(name, std::move(palette), modifiable);
    }
    void ReplacePalette(std::string_view name, const std::shared_ptr<const PaletteView>& palette) override {
        log_->push_back("replace " + std::string(name));
        bank_.ReplacePalette(name, palette);
    }
    void SetParameters(std::string_view name, float red, float green, float blue, float weightA,
                       float weightB) override {
        // Three fixed decimals let tests compare floats as text: 0.5 is written as 0.500, and
        // differences below the third decimal mostly vanish.
        log_->push_back(
            fmt::format("shift {} {:.3f} {:.3f} {:.3f} {:.3f} {:.3f}", name, red, green, blue, weightA, weightB));
        bank_.SetParameters(name, red, green, blue, weightA, weightB);
    }
    std::shared_ptr<PaletteReference> NewReference(std::string_view name) override { return bank_.NewReference(name); }
    void Repoint(PaletteReference& reference) override { bank_.Repoint(reference); }
    void Dispose() override { bank_.Dispose(); }
    void Refresh(std::span<PaletteModifier* const> modifiers) override { bank_.Refresh(modifiers); }

    PaletteBank& Bank() { return bank_.Bank(); }

private:
    RendererPaletteBank bank_;
    std::vector<std::string>* log_;
};

// The descriptor content with graphics: files in memory and a PNG sheet
// loader.
class GraphicsMapContent final : public MapContent {
public:
    explicit GraphicsMapContent(const ReadOnlyLookup& descriptors) : base_(descriptors) {
        // The list stores the address of a member, so a copied or moved content would point into
        // the old object. Show therefore keeps it behind a unique_ptr. The sheet loader goes ahead
        // of whatever loaders the list already has.
        graphics.loaderList.insert(graphics.loaderList.begin(), &sheets);
    }
    std::shared_ptr<const GridShape> Shape() const override { return base_.Shape(); }
    ContentFileSystem* FileSystem() const override { return nullptr; }
    std::shared_ptr<const MapRules> CreateMapRules(const GridMap& map, std::string_view id,
                                                   const RuleSections& sections) const override {
        return base_.CreateMapRules(map, id, sections);
    }
    std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view id) const override {
        return base_.CreateDefaultRules(id);
    }
    const TypeRegistry& ObjectTypes() const override { return base_.ObjectTypes(); }
    const GraphicsContent* Graphics() const override { return &graphics; }

    Veltor::Testing::TestGraphicsContent graphics;
    PngSheetLoader sheets;

private:
    Veltor::Testing::DescriptorMapContent base_;
};

struct PaletteWorld : Veltor::Testing::RendererTest {
    // Shows a world whose world entity has the configurations, on a map of
    // that tile set, with the participants (display name, colour).
    void Show(std::vector<std::shared_ptr<ComponentConfig>> configs, std::string tileset = "test-tiles",
              std::vector<std::pair<std::string, uint32_t>> participants = {}) {
        // A second Show in the same test reuses the current renderer.
        if (QuadBatchRenderer::Current() == nullptr) MakeRenderer();
        // The world entity's configurations have to be in the table before the content is built
        // from its lookup and the map is loaded.
        rules.AddConfigs("world", std::move(configs));
        content = std::make_unique<GraphicsMapContent>(rules.Lookup());
        // Files are copied into the new content here, so later changes to the list wait for
        // another Show. The list is not cleared and its entries carry over.
        for (const auto& [name, bytes] : files) content->graphics.files.Set(name, bytes);
        std::unique_ptr<GridMap> map = Veltor::Testing::LoadTestMap(*content, 8, 8, "0,0,8,8");
        // The tile set is put on the map while this function still owns it, before the world
        // exists.
        map->TileSetId = std::move(tileset);
        auto world = std::make_unique<SimulationWorld>(std::move(map), nullptr, WorldKind::Match);
        if (!participants.empty()) {
            std::vector<std::unique_ptr<ParticipantObject>> all;
            std::vector<ParticipantObject*> raw;
            // Each participant gets a bit of its own: three of them have masks 1, 2 and 4. The
            // 64-bit mask has room for 64; after that the shift leaves 0.
            uint64_t mask = 1;
            for (const auto& [name, colour] : participants) {
                ParticipantSetup setup;
                setup.InternalName = name;
                setup.DisplayName = name;
                setup.Colour = ArgbColor(colour);
                setup.OwnMask = mask;
                mask <<= 1;
                all.push_back(std::make_unique<ParticipantObject>(*world, setup));
                raw.push_back(all.back().get());
            }
            // Moving the vector moves the owning pointers and not the participants, so the raw
            // pointer to the first one stays valid. Reading it from a separate vector keeps it
            // independent of the move.
            world->SetParticipants(std::move(all), raw.front());
        }
        auto recording = std::make_unique<RecordingPaletteBank>(log);
        // The pointer must be taken before the move below empties recording.
        bank = recording.get();
        renderer = std::make_unique<WorldRenderer>(std::move(world), shown.target, shown.viewportSettings,
                                                   shown.graphics, std::move(recording));
    }

    uint32_t Colour(const std::string& palette, int32_t index) {
        return bank->Bank().GetPalette(palette)->ColourAt(index);
    }
    bool Has(const std::string& palette) { return bank->Bank().Contains(palette); }

    void TearDown() override {
        // The presenter goes before the fixture's own teardown runs. From here on bank must not be
        // used.
        renderer.reset();
        RendererTest::TearDown();
    }

    // The content's files, by name, for the next Show.
    std::vector<std::pair<std::string, std::string>> files;
    Veltor::Testing::DescriptorTable rules;
    std::unique_ptr<GraphicsMapContent> content;
    Veltor::Testing::PresentationFixture shown;
    // Declared before renderer and so destroyed after it, which keeps the recorder's pointer
    // valid. Nothing here clears the log, so a second Show appends to the first one's lines.
    std::vector<std::string> log;
    RecordingPaletteBank* bank = nullptr;
    std::unique_ptr<WorldRenderer> renderer;
};

} // namespace Veltor::Common::Testing
