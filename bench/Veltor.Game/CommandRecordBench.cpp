// Writing 100 000 command records into one frame packet and reading them
// back through a world, against nlohmann-json's MessagePack round trip of
// the same fields (each record an object, read back into plain values).

#include "Veltor.Game/Network/Commands/CommandRecordReader.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CommandRecordBench {

using namespace Veltor;

constexpr int RecordCount = 100000;
constexpr int EntityCount = 256;

// The records vary by the remainder of their number, which gives a fixed mix on every run. The
// world is declared first and so outlives the entities and the records that refer to them.
struct Fixture {
    SimulationWorld world;
    std::vector<std::shared_ptr<SimEntity>> entities;
    std::vector<CommandRecord> records;

    Fixture() {
        for (int i = 0; i < EntityCount; ++i) entities.push_back(world.CreateEntityInWorld("unit"));
        const char* names[] = {"Move", "Attack", "Stop", "Guard", "Deploy"};
        records.reserve(RecordCount);
        for (int i = 0; i < RecordCount; ++i) {
            const auto& subject = entities[i % EntityCount];
            // Even records aim at an entity, odd ones at a position. Record 8, for example, has
            // subject 8 and target (8 * 7) % 256 = 56.
            CommandTarget target = i % 2 == 0 ? CommandTarget::Entity(entities[(i * 7) % EntityCount])
                                              : CommandTarget::Position({i * 3, -i, i % 17});
            // Stays null for three records in four. A list goes with an entity target, since a
            // multiple of 4 is even.
            CommandRecord::EntityList list;
            if (i % 4 == 0)
                list = std::make_shared<const std::vector<std::shared_ptr<SimEntity>>>(
                    std::vector<std::shared_ptr<SimEntity>>{entities[(i + 1) % EntityCount],
                                                            entities[(i + 2) % EntityCount]});
            std::optional<std::string> text;
            // Multiples of 8 are also multiples of 4, so a record with text carries an entity list
            // as well.
            if (i % 8 == 0) text = "formation";
            // Both the name and the extra cell follow i % 5, so only "Move" records are given a
            // cell of their own; the others get PackedCell::Zero.
            records.emplace_back(names[i % 5], subject, std::move(target), std::move(text), i % 3 == 0, list,
                                 i % 5 == 0 ? PackedCell(i % 100, i % 50, 0) : PackedCell::Zero,
                                 static_cast<uint32_t>(i % 6), nullptr);
        }
    }
};

// Whichever benchmark runs first builds the fixture, before its timed loop.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_CommandRecordsOurs(benchmark::State& state) {
    Fixture& f = Shared();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        // The capacity is kept, so only the first pass pays for growing the buffer to hold all the
        // records.
        bytes.clear();
        for (const CommandRecord& r : f.records) CommandRecordWriter::AppendTo(bytes, r);
        // Created after the last append, because a growing vector may move its bytes.
        SpanReadStream stream(bytes);
        int64_t sum = 0;
        // The records lie back to back with no count in front, so the end of the bytes ends the
        // loop. Each Read has to consume exactly one record, or the following ones would start in
        // the wrong place.
        while (stream.Position() < stream.Length()) {
            std::optional<CommandRecord> r = CommandRecordReader::Read(&f.world, stream);
            // Taking two fields from each record into the sum keeps the decoding from being
            // optimised away.
            sum += static_cast<int64_t>(r->ExtraData()) + r->Name().size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_CommandRecordsOurs)->Name("CommandRecords/Ours")->Unit(benchmark::kMillisecond);

// The same fields as a MessagePack object per record.
nlohmann::json ToJson(const CommandRecord& r) {
    // Fields that are null, false or zero are left out of the object, which keeps it small;
    // whoever reads it must test for a key before using it. Only the name is written
    // unconditionally.
    nlohmann::json j;
    j["n"] = r.Name();
    if (r.Subject()) j["s"] = r.Subject()->ID();
    const CommandTarget& t = r.Target();
    if (t.RawKind() == TargetKind::Entity) {
        j["te"] = t.TargetEntity()->ID();
        j["tg"] = t.Generation();
    } else if (t.RawKind() == TargetKind::Terrain) {
        Int3Position p = t.CenterPosition();
        j["tp"] = {p.X, p.Y, p.Z};
    }
    if (r.TargetText()) j["tx"] = *r.TargetText();
    if (r.Queued()) j["q"] = true;
    if (r.Entities()) {
        nlohmann::json ids = nlohmann::json::array();
        for (const auto& e : *r.Entities()) ids.push_back(CommandRecord::IdOrNone(e.get()));
        j["l"] = std::move(ids);
    }
    if (r.ExtraCell() != PackedCell::Zero) j["c"] = r.ExtraCell().Bits();
    if (r.ExtraData() != 0) j["d"] = r.ExtraData();
    return j;
}

void BM_CommandRecordsReference(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        // Each record gets its own byte vector, and all of them are allocated inside the timed
        // loop, whereas the other side appends to one reused buffer.
        std::vector<std::vector<uint8_t>> packed;
        packed.reserve(f.records.size());
        for (const CommandRecord& r : f.records) packed.push_back(nlohmann::json::to_msgpack(ToJson(r)));
        int64_t sum = 0;
        for (const std::vector<uint8_t>& bytes : packed) {
            // This decodes the whole object, including the keys that the lines below do not pick
            // out, such as the position and the text.
            nlohmann::json j = nlohmann::json::from_msgpack(bytes);
            std::string name = j["n"].get<std::string>();
            uint32_t subject = j.contains("s") ? j["s"].get<uint32_t>() : 0xFFFFFFFFu;
            // An ID has to be looked up in the world to get back to an entity, so the lookups are
            // part of the measured reading.
            benchmark::DoNotOptimize(f.world.GetEntityById(subject));
            if (j.contains("te")) benchmark::DoNotOptimize(f.world.GetEntityById(j["te"].get<uint32_t>()));
            if (j.contains("l"))
                for (const auto& id : j["l"]) benchmark::DoNotOptimize(f.world.GetEntityById(id.get<uint32_t>()));
            // The same sum as in BM_CommandRecordsOurs: extra data plus name length, with a
            // missing "d" counted as 0.
            sum += (j.contains("d") ? j["d"].get<int64_t>() : 0) + static_cast<int64_t>(name.size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_CommandRecordsReference)->Name("CommandRecords/Reference")->Unit(benchmark::kMillisecond);

} // namespace CommandRecordBench
