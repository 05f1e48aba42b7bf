// Bytes to the command record reader, record after record, once through a
// world and once without: both take the same bytes and fail alike. Every
// record read writes back to bytes that read and write again unchanged.
//
// The world has a diamond map, so that cell targets are placed on it, and a
// viewer with frozen images, so that frozen-image targets are found.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Network/Commands/CommandRecordReader.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayerConfig.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Veltor;

using Veltor::Fuzzing::QuietSink;

using Veltor::Fuzzing::Check;

// Stands in for real tile data: it accepts any tile reference and answers with default-made info,
// so a map can be built on it without a tile set on disk.
class FlatTiles final : public MapTileSet {
public:
    const std::string& Id() const override { return id_; }
    TerrainTileRef DefaultTile() const override { return TerrainTileRef(1, 0); }
    bool TryGetTileInfo(TerrainTileRef, TerrainTileInfo& info) const override {
        info = TerrainTileInfo{};
        return true;
    }

private:
    std::string id_ = "flat";
};

// Holds references only and owns neither object. The tile set and the descriptor lookup must both
// outlive every shared pointer to these rules.
class Rules final : public MapRules {
public:
    Rules(const MapTileSet& tiles, const ReadOnlyLookup& descriptors) : tiles_(tiles), descriptors_(descriptors) {}
    const MapTileSet& TileSet() const override { return tiles_; }
    const ReadOnlyLookup* EntityDescriptors() const override { return &descriptors_; }

private:
    const MapTileSet& tiles_;
    const ReadOnlyLookup& descriptors_;
};

// Content for a map held wholly in memory. The rules it hands out refer to its own tiles_, so a
// shared pointer to them must not be used once this object is gone.
class Content final : public MapContent {
public:
    // The shape is parsed from a one-line text whose single entry becomes the child of an unnamed
    // node. The rules take tiles_ by reference, which works because members are initialised in the
    // order of their declaration and tiles_ comes first.
    explicit Content(const ReadOnlyLookup& descriptors)
        : shape_(std::make_shared<const GridShape>(
              TextNode(SharedText(), ParseTextString("Type: Diamond\n", SharedText("shape"), true)))),
          rules_(std::make_shared<Rules>(tiles_, descriptors)) {}
    std::shared_ptr<const GridShape> Shape() const override { return shape_; }
    ContentFileSystem* FileSystem() const override { return nullptr; }
    // The map, the text and the rule sections are ignored: any map gets the one rules object made
    // in the constructor.
    std::shared_ptr<const MapRules> CreateMapRules(const GridMap&, std::string_view,
                                                   const RuleSections&) const override {
        return rules_;
    }
    std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view) const override { return rules_; }
    const TypeRegistry& ObjectTypes() const override { return types_; }
    const MapTileSet& Tiles() const { return tiles_; }

private:
    FlatTiles tiles_;
    TypeRegistry types_;
    std::shared_ptr<const GridShape> shape_;
    std::shared_ptr<const MapRules> rules_;
};

// Gives a unit its place. Cell and centre are separate constants and neither is computed from the
// other, so a change to one needs a matching change to the other.
class Spot final : public Object, public PositionSource {
public:
    PackedCell Location() const override { return PackedCell(2, 1, 0); }
    Int3Position CenterPosition() const override { return {2172, 3620, 0}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Spot>("FuzzSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The world entity has ID 0, the viewer's own entity 1 and the units 2 to 5;
// units 2 and 3 have frozen images. Small IDs resolve.
struct FuzzWorld {
    // The order matters: the lookup is made from the filled table, the content from the lookup,
    // and the world from a map built on the content. The viewer's entity is built before the
    // units, which gives the units the IDs that follow it.
    FuzzWorld() {
        InstallLogSink(std::make_shared<QuietSink>());
        table.Set("world", EntityDescriptor::FromConfigs("world", {}));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Content>(*lookup);
        world = std::make_unique<SimulationWorld>(GridMap::CreateBlank(*content, content->Tiles(), 8, 8), nullptr,
                                                  WorldKind::Match);
        std::vector<std::unique_ptr<ParticipantObject>> all;
        all.push_back(std::make_unique<ParticipantObject>(*world, ParticipantSetup{}));
        // Taken before the list is moved. The move hands over the owning pointer and leaves the
        // object where it is, so this pointer stays good for the rest of the constructor.
        ParticipantObject* viewer = all[0].get();
        world->SetParticipants(std::move(all), viewer);

        auto visibility = VisibilityLayerConfig().Create(*world->Map());
        auto images = FrozenImageLayerConfig().Create(*viewer, *visibility);
        visibility->ExploreAll();
        // Kept because images is moved into the component list below, while the loop still has to
        // add to the layer.
        FrozenImageLayer* layer = images.get();
        std::vector<std::unique_ptr<Object>> components;
        components.push_back(std::move(visibility));
        components.push_back(std::move(images));
        viewer->BuildParticipantEntity(std::move(components));

        for (int i = 0; i < 4; ++i) {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<Spot>());
            std::shared_ptr<SimEntity> unit = world->CreateEntityInWorld("unit", std::move(parts));
            unit->SetOwner(viewer);
            // i = 0 and 1 are entities 2 and 3, which get an image; entities 4 and 5 get none, so
            // a target can also name a unit without one.
            if (i < 2) {
                const ProjectedMapCoord cells[] = {{2, 2}};
                layer->Add(std::make_shared<FrozenImage>(unit, nullptr, cells, *viewer, false));
            }
        }
    }

    // Members are destroyed in reverse order: the world goes first, then the content, the lookup
    // and the table it was built from.
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<Content> content;
    std::unique_ptr<SimulationWorld> world;
};

// Built on the first call and shared by all later inputs, so a change made to the world while
// reading one input would still be there for the next. The fixture is const, but the world behind
// its pointer is not.
SimulationWorld& World() {
    static const FuzzWorld fixture;
    return *fixture.world;
}

// Writes the record, reads the bytes back and checks that they write again
// to the same bytes.
void CheckStable(const CommandRecord& record, SimulationWorld* world) {
    // The comparison starts from the written bytes, not from the fuzz input, so an input may spell
    // a record differently from the writer.
    std::vector<uint8_t> first = CommandRecordWriter::Write(record);
    SpanReadStream stream(first);
    // Nothing is caught here: an error on bytes the writer itself produced leaves the fuzz entry
    // point and ends the run.
    std::optional<CommandRecord> again = CommandRecordReader::Read(world, stream);
    Check(again.has_value());
    // Bytes left over would mean that the writer puts out more than the reader takes.
    Check(stream.Position() == static_cast<int64_t>(first.size()));
    Check(CommandRecordWriter::Write(*again) == first);
}

} // namespace

// Data that ends inside a record, a negative count.
using RecordErrors = Fuzzing::ErrorKinds<EndOfStreamError, FormatError>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    SimulationWorld& world = World();
    std::span<const uint8_t> bytes(data, size);
    SpanReadStream with(bytes);
    SpanReadStream without(bytes);
    // Testing one stream is enough, since the position check below keeps both level. The loop
    // relies on a read that gives no record still moving forward. With two whole records and a cut
    // third, it runs three times and stops at the third.
    while (with.Position() < with.Length()) {
        // A read ends in one of three ways: a record, an empty optional for a record that was
        // dropped, or an error. The flags keep the last two apart.
        std::optional<CommandRecord> a;
        std::optional<CommandRecord> b;
        bool failedWith = false;
        bool failedWithout = false;
        try {
            a = CommandRecordReader::Read(&world, with);
        } catch (const Error& error) {
            Fuzzing::Expect<RecordErrors>(error);
            failedWith = true;
        }
        try {
            b = CommandRecordReader::Read(nullptr, without);
        } catch (const Error& error) {
            Fuzzing::Expect<RecordErrors>(error);
            failedWithout = true;
        }
        Check(failedWith == failedWithout);
        // After an error the position may lie inside a record, so there is no sure start for a
        // next one.
        if (failedWith) break;
        Check(with.Position() == without.Position());
        // Each record is checked with the world, or lack of one, that it was read with.
        if (a) CheckStable(*a, &world);
        if (b) CheckStable(*b, nullptr);
        // Only a missing subject drops a record that reads without a world.
        if (b && !a) Check(b->Form() == CommandRecord::FullForm);
        // The other direction: a world may drop a record but never add one. Both or neither may be
        // present, b alone only in the full form, and a alone fails.
        if (a) Check(b.has_value());
    }
    return 0;
}
