// Arbitrary bytes as data-tree text of the world's crate spawner ("Crates"),
// entity spawner ("Spawner"), falling particle layer ("Weather") and terrain
// light ("Lights"). Each section loads or is refused with the data-tree
// errors, and each configuration is valid or refused with a ContentError.
// A world built of the valid ones then runs 3 000 ticks with a weather
// frame drawn after each, and looks the light up at a few positions,
// without an error. The harness names its own entity types and owner, and
// keeps the counts small enough for a run to end: the spawned entities tick
// every tick, so at most 9 of each kind, enough to fill the 3 x 3 cells
// inside the map's bounds; every particle moves in every frame, so the view
// is small and the density low (a few dozen particles at the most). The
// waits the text names come down to at most 1 000 ticks (a range as a
// whole, its ends in the same order), so that the run sees the first spawn
// and the ones after it whatever the text asks.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/FallingParticleLayer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/FallingParticleLayerConfig.h"
#include "Veltor.Mods.Common/Match/EntitySpawner.h"
#include "Veltor.Mods.Common/Match/EntitySpawnerConfig.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOptionConfig.h"
#include "Veltor.Mods.Common/Pickups/CrateSpawner.h"
#include "Veltor.Mods.Common/Pickups/CrateSpawnerConfig.h"
#include "Veltor.Mods.Common/Terrain/AreaSourceRegistry.h"

#include "FuzzSupport.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

class NullDrawer final : public ColourDrawer {
public:
    void DrawLine(Float3Vector, Float3Vector, float, ArgbColor) override {}
    void DrawGradientLine(Float3Vector, Float3Vector, float, ArgbColor, ArgbColor) override {}
    void FillQuad(Float3Vector, Float3Vector, Float3Vector, Float3Vector, ArgbColor) override {}
    void FillRect(Float3Vector, Float3Vector, ArgbColor) override {}
    void DrawRect(Float3Vector, Float3Vector, float, ArgbColor) override {}
    void DrawPolyline(std::span<const Float3Vector>, float, ArgbColor, bool) override {}
    void DrawPolygon(std::span<const Float3Vector>, float, ArgbColor) override {}
};

constexpr int32_t Ticks = 3000;
constexpr int32_t LongestWait = 1000;

void ShortenWait(int32_t& wait) { wait = std::min(wait, LongestWait); }

// An ascending range of waits, moved down as a whole: its width stays, up
// to LongestWait.
void ShortenAscendingRange(std::vector<int32_t>& range) {
    if (range.empty()) return;
    const int32_t shift = std::max(0, range.front() - LongestWait);
    for (int32_t& wait : range) wait -= shift;
    if (range.size() == 2) range[1] = std::min(range[1], range[0] + LongestWait);
}

bool Valid(const auto& config) {
    return Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { config.Validate(); });
}

} // namespace

// A world that ticks reaches tens of thousands of features.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::KeepRareFeaturesFew(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto crates = std::make_shared<CrateSpawnerConfig>();
    auto spawner = std::make_shared<EntitySpawnerConfig>();
    auto weather = std::make_shared<FallingParticleLayerConfig>();
    auto lights = std::make_shared<AreaSourceRegistryConfig>();
    spawner->EntityTypes = {"wolf"};
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError>>;
    const bool loaded = Fuzzing::Attempt<LoadErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "Crates") TypedObjectLoader::LoadFieldsFromTextNode(*crates, entry.Node());
            if (key == "Spawner") TypedObjectLoader::LoadFieldsFromTextNode(*spawner, entry.Node());
            if (key == "Weather") TypedObjectLoader::LoadFieldsFromTextNode(*weather, entry.Node());
            if (key == "Lights") TypedObjectLoader::LoadFieldsFromTextNode(*lights, entry.Node());
        }
    });
    if (!loaded) return 0;
    if (!Valid(*crates) || !Valid(*spawner) || !Valid(*weather) || !Valid(*lights)) return 0;

    // The harness's own types and owner; counts a run can finish.
    for (std::string& type : crates->CrateTypes) type = "crate";
    crates->DeliveryEntity.clear();
    crates->Minimum = std::clamp(crates->Minimum, -8, 8);
    crates->Maximum = std::min(crates->Maximum, 9);
    crates->SpawnInterval = std::clamp(crates->SpawnInterval, 100, LongestWait);
    ShortenWait(crates->InitialDelay);
    for (std::string& type : spawner->EntityTypes) type = "wolf";
    spawner->Owner = "Neutral";
    spawner->Minimum = std::clamp(spawner->Minimum, -8, 8);
    spawner->Maximum = std::min(spawner->Maximum, 9);
    ShortenAscendingRange(spawner->SpawnInterval);
    ShortenWait(spawner->InitialDelay);
    // Each end on its own: the layer takes the ends in either order.
    for (int32_t& wait : weather->GustInterval) ShortenWait(wait);
    weather->ParticleDensity = std::clamp(weather->ParticleDensity, 0, 20);
    lights->IndexBinCells = std::min(lights->IndexBinCells, 64);

    ReadOnlyLookup::Table table;
    table.Add("world", EntityDescriptor::FromConfigs(
                           "world", {std::make_shared<MatchOptionConfig>(), crates, spawner, weather, lights}));
    table.Add("crate", EntityDescriptor::FromConfigs("crate", {}));
    table.Add("wolf", EntityDescriptor::FromConfigs("wolf", {}));
    ReadOnlyLookup lookup(table);
    Veltor::Testing::DescriptorMapContent content(lookup);
    SimulationWorld world(Veltor::Testing::LoadTestMap(content, 5, 5, "1,1,3,3"), nullptr, WorldKind::Match);
    ParticipantSetup neutral;
    neutral.InternalName = neutral.DisplayName = "Neutral";
    std::vector<std::unique_ptr<ParticipantObject>> participants;
    participants.push_back(std::make_unique<ParticipantObject>(world, neutral));
    ParticipantObject* local = participants[0].get();
    world.SetParticipants(std::move(participants), local);
    world.SeedLocalRandom(1);

    Fuzzing::ByteReader input{data, size};
    FallingParticleLayer& layer = world.WorldEntity()->Get<FallingParticleLayer>();
    layer.ResizeToView({80, 50}, 0.5f + static_cast<float>(input.Byte() % 8) / 2.0f);
    NullDrawer drawer;
    FallingParticleLayer::Frame frame;
    frame.ViewCentre = {input.Int32() % 4096, input.Int32() % 4096};
    for (int32_t tick = 0; tick < Ticks; ++tick) {
        world.Tick();
        frame.NowMilliseconds += 40;
        layer.Render(frame, drawer);
    }

    AreaSourceRegistry& registry = world.WorldEntity()->Get<AreaSourceRegistry>();
    for (int i = 0; i < 8 && input.More(); ++i)
        registry.Add({input.Int32() % 16384, input.Int32() % 16384, 0}, WorldLength(input.Int32() % 20000), 1.0f,
                     Float3Vector::One);
    for (int i = 0; i < 8; ++i) registry.ColourAt({i * 1500, i * 1300, 0});
    return 0;
}
