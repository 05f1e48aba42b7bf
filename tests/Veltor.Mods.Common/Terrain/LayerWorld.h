#pragma once

// A shown world for the tests of the terrain cell layers: a presenter over
// a small map of 60 x 30 pixel tiles with a batch renderer on the
// recording platform, and sprite sequences read from a sequence file by
// the LayerSequenceLoader.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceLoader.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceSet.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"

#include "../../Veltor.Game/Graphics/RendererFixture.h"
#include "../../Veltor.Game/Presentation/PresentationFixture.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "LayerSequences.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

// The world entity's sprite sequences, held by the test.
class LayerSequencesComponent final : public Object, public Common::ImpactSpriteSequences {
public:
    explicit LayerSequencesComponent(const std::unique_ptr<SequenceCache>& cache) : cache_(&cache) {}
    const SequenceCache& Sequences() const override { return **cache_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<LayerSequencesComponent>("LayerSequencesComponent")
                                          .Interface<Common::ImpactSpriteSequences>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const std::unique_ptr<SequenceCache>* cache_;
};

// A renderer test with a shown world of the kind and size whose sequences
// come from the text (Build after setting them).
class LayerWorldTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
        graphics.sequenceLoader = &loader;
        graphics.sequenceFiles = {"sequences.yaml"};
    }
    void TearDown() override {
        if (fixture != nullptr) fixture->renderer->Dispose();
        fixture.reset();
        sequences.reset();
        RendererTest::TearDown();
    }

    void Build(std::string_view sequenceText, WorldKind kind = WorldKind::Match, int32_t width = 8, int32_t height = 8,
               const std::function<void(DescriptorTable&)>& moreRules = {}) {
        graphics.files.Set("sequences.yaml", std::string(sequenceText));
        sequences = std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
        fixture = std::make_unique<PresentationFixture>(kind, width, height, moreRules);
    }

    // A "world" descriptor of the sprite sequences and then the configs.
    std::function<void(DescriptorTable&)> WorldOf(std::vector<std::shared_ptr<ComponentConfig>> configs) {
        return [this, configs](DescriptorTable& rules) {
            std::vector<FactoryConfig::Factory> factories;
            factories.emplace_back([this](EntityInitContext&) -> std::unique_ptr<Object> {
                return std::make_unique<LayerSequencesComponent>(sequences);
            });
            for (const auto& config : configs)
                factories.emplace_back([config](EntityInitContext& context) { return config->Create(context); });
            rules.Add("world", std::move(factories));
        };
    }

    SimulationWorld& World() { return fixture->renderer->World(); }
    WorldRenderer& Renderer() { return *fixture->renderer; }
    GridMap& Map() { return *World().Map(); }

    // The four vertices of the cell in the layer.
    static std::span<const SpriteVertex> CellVertices(const CellSpriteLayer& layer, MapCoord mc) {
        return layer.Vertices().subspan(static_cast<std::size_t>(mc.V * layer.VerticesPerRow() + mc.U * 4), 4);
    }
    // Whether the cell shows nothing: its quad is degenerate.
    static bool ShowsNothing(const CellSpriteLayer& layer, MapCoord mc) {
        std::span<const SpriteVertex> v = CellVertices(layer, mc);
        return v[0].X == v[2].X && v[0].Y == v[2].Y;
    }
    // Whether the cell's quad shows the frame (its texture corner).
    static bool Shows(const CellSpriteLayer& layer, MapCoord mc, const SpriteFrame& frame) {
        const SpriteVertex& v = CellVertices(layer, mc)[0];
        return v.S == frame.Left() && v.T == frame.Top() && !ShowsNothing(layer, mc);
    }

    // Participants by name, none of them local (so any may be viewed).
    // Call once.
    std::vector<ParticipantObject*> Participants(std::vector<std::string> names) {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        std::vector<ParticipantObject*> raw;
        uint64_t mask = 1;
        for (std::string& name : names) {
            ParticipantSetup setup;
            setup.InternalName = std::move(name);
            setup.OwnMask = mask;
            mask <<= 1;
            all.push_back(std::make_unique<ParticipantObject>(World(), setup));
            raw.push_back(all.back().get());
        }
        World().SetParticipants(std::move(all), nullptr);
        return raw;
    }

    // The participant's own visibility layer with fog on: nothing explored.
    // It resolves its cells only while someone listens, as a shown world's
    // frozen images do.
    VisibilityLayer& GiveVisibility(ParticipantObject& participant) {
        auto layer = visibilityConfig.Create(Map());
        VisibilityLayer* visibility = layer.get();
        std::vector<std::unique_ptr<Object>> components;
        components.push_back(std::move(layer));
        participant.BuildParticipantEntity(std::move(components));
        visibility->OnWorldLoaded(*participant.ParticipantEntity(),
                                  [](std::string_view id, int32_t fallback) { return id == "fog" ? 1 : fallback; });
        visibility->CellChanged().Add([](ProjectedMapCoord) {});
        return *visibility;
    }

    TestGraphicsContent graphics;
    LayerSequenceLoader loader;
    std::unique_ptr<SequenceCache> sequences;
    std::unique_ptr<PresentationFixture> fixture;
    VisibilityLayerConfig visibilityConfig;
};

} // namespace Veltor::Testing
