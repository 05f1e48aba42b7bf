#pragma once

// A shown world for the tests of the terrain cell layers: a presenter over
// a small map of 60 x 30 pixel tiles with a batch renderer on the
// recording platform, and sprite sequences read from a sequence file whose
// sequences take Length (frames, default 1), Blend (blend mode, default 1)
// and Scale (default 1). Frame n of a sequence is a 4 x 6 sprite at
// (4 n mod 64, 6 (4 n / 64)) of one full-colour sheet per sequence, with
// alpha 1 - n / 100.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/SequenceCache.h"
#include "Veltor.Game/Graphics/Sheet.h"
#include "Veltor.Game/Graphics/SpriteFrame.h"
#include "Veltor.Game/Graphics/SpriteSequenceBase.h"
#include "Veltor.Game/Graphics/SpriteSequenceLoader.h"
#include "Veltor.Game/Graphics/SpriteSequenceSet.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/VisibilityLayer.h"
#include "Veltor.Game/Simulation/VisibilityLayerConfig.h"
#include "Veltor.Game/Support/InvariantText.h"
#include "Veltor.Mods.Common/Combat/ImpactSpriteSequences.h"

#include "../../Veltor.Game/Graphics/RendererFixture.h"
#include "../../Veltor.Game/Presentation/PresentationFixture.h"
#include "TestSupport/TestFrames.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

class LayerSequence final : public SpriteSequenceBase {
public:
    LayerSequence(std::string name, const TextNode& node) : name_(std::move(name)) {
        auto number = [&](std::string_view key, int32_t fallback) {
            const TextEntry* entry = node.EntryWithKey(key);
            int32_t value = fallback;
            if (entry != nullptr) InvariantText::TryParseInt32(entry->Node().Value().View(), value);
            return value;
        };
        const int32_t length = number("Length", 1);
        const auto blend = static_cast<uint8_t>(number("Blend", 1));
        scale_ = static_cast<float>(number("Scale", 1));
        auto sheet = Sheet::CreateSquare(Sheet::FullColourKind, 64);
        for (int32_t i = 0; i < length; ++i)
            frames_.push_back(std::make_shared<const SpriteFrame>(sheet, Int2Pair(i * 4 % 64, 6 * (i * 4 / 64)),
                                                                  Int2Pair(4, 6), Float3Vector::Zero,
                                                                  SpriteFrame::FullColourChannel, blend, 0.0f, 1.0f));
    }
    const SpriteFrame& SpriteForFrame(int32_t frame) const override { return *frames_.at(static_cast<std::size_t>(frame)); }
    std::shared_ptr<const SpriteFrame> GetSprite(int32_t frame, TurnAngle) const override {
        return frames_.at(static_cast<std::size_t>(frame));
    }
    float Scale() const override { return scale_; }
    float AlphaForFrame(int32_t frame) const override { return 1.0f - static_cast<float>(frame) / 100.0f; }
    bool IgnoresWorldTint() const override { return false; }
    std::string_view Name() const override { return name_; }
    int32_t Length() const override { return static_cast<int32_t>(frames_.size()); }

private:
    std::string name_;
    float scale_ = 1.0f;
    std::vector<std::shared_ptr<const SpriteFrame>> frames_;
};

class LayerSequenceSet final : public SpriteSequenceSet {
public:
    bool HasSequence(std::string_view name) const override { return GetSequence(name) != nullptr; }
    std::shared_ptr<SpriteSequenceBase> GetSequence(std::string_view name) const override {
        for (const auto& sequence : sequences)
            if (sequence->Name() == name) return sequence;
        return nullptr;
    }
    std::vector<std::string> SequenceNames() const override {
        std::vector<std::string> names;
        for (const auto& sequence : sequences) names.emplace_back(sequence->Name());
        return names;
    }
    std::vector<std::shared_ptr<SpriteSequenceBase>> sequences;
};

class LayerSequenceLoader final : public SpriteSequenceLoader {
public:
    int32_t FullColourSheetSize() const override { return 64; }
    int32_t IndexedSheetSize() const override { return 64; }
    std::unique_ptr<SpriteSequenceSet> ParseSequences(const Object*, SpriteCache&, const TextEntry& image) override {
        auto set = std::make_unique<LayerSequenceSet>();
        for (const TextEntry& child : image.Node().Children())
            set->sequences.push_back(std::make_shared<LayerSequence>(std::string(child.Key().View()), child.Node()));
        return set;
    }
};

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

    void Build(std::string_view sequenceText, WorldKind kind = WorldKind::Match, int32_t width = 8,
               int32_t height = 8, const std::function<void(DescriptorTable&)>& moreRules = {}) {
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
    // Whether the cell's quad shows the frame (its texture corner).
    static bool Shows(const CellSpriteLayer& layer, MapCoord mc, const SpriteFrame& frame) {
        const SpriteVertex& v = CellVertices(layer, mc)[0];
        return v.S == frame.Left() && v.T == frame.Top() && frame.Size().X != 0;
    }
    // Whether the cell shows nothing: its quad is degenerate.
    static bool ShowsNothing(const CellSpriteLayer& layer, MapCoord mc) {
        std::span<const SpriteVertex> v = CellVertices(layer, mc);
        return v[0].X == v[2].X && v[0].Y == v[2].Y;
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
