#pragma once

// Reads command records back from their binary form (see
// CommandRecordWriter). With a world, entity IDs become the world's
// entities; without one nothing is resolved, but exactly the same bytes are
// consumed, so a reader that only walks the data (a replay scan, a relay)
// stays in step.

#include "Veltor.Game/Simulation/CommandRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class SimEntity;
class SimulationWorld;
class Stream;

class CommandRecordReader {
public:
    static constexpr std::string_view LogChannel = "network";

    // Reads one record from the stream's position and leaves the position
    // behind it. Gives no record for an unrecognised form byte (logged; the
    // stream then stands on the byte after it) and, with a world, for a
    // command whose subject no longer exists (all its bytes consumed).
    // Entities that cannot be found in targets and lists become "no target"
    // and null elements. A cell target is placed on the world's map; a
    // frozen-image target is looked up in the frozen images of the
    // participant owning the viewer entity, and reads as "no target" when
    // any of them is gone. Data that ends inside a record raises
    // EndOfStreamError; a negative count FormatError.
    static std::optional<CommandRecord> Read(SimulationWorld* world, Stream& stream);

    // 0xFFFFFFFF gives true with no entity; any other ID the world's entity
    // with that ID and whether there is one.
    static bool TryGetEntityOrNone(const SimulationWorld& world, uint32_t id, std::shared_ptr<SimEntity>& entity);

    // The reading of one record: the world (may be null) and the stream.
    CommandRecordReader(SimulationWorld* world, Stream& stream) noexcept : world_(world), stream_(stream) {}
    CommandRecordReader(const CommandRecordReader&) = delete;
    CommandRecordReader& operator=(const CommandRecordReader&) = delete;

    // Reads the next ID and gives the world's entity with it, or null when
    // there is none. Without a world the ID is consumed and the call raises
    // NullReferenceError.
    std::shared_ptr<SimEntity> ReadListedEntity();

    std::optional<CommandRecord> ReadRecord();

private:
    class Cursor;

    uint8_t TakeUInt8();
    uint16_t TakeUInt16();
    uint32_t TakeUInt32();
    int32_t TakeInt32() { return static_cast<int32_t>(TakeUInt32()); }
    std::string TakeText();
    uint32_t TakeListedId();
    Int3Position TakePosition();

    CommandTarget ReadTarget(uint16_t flags);
    CommandRecord::EntityList ReadEntityList();
    // Consumes `count` IDs without looking at them.
    void SkipIds(int32_t count);

    SimulationWorld* world_;
    Stream& stream_;
    // While a call reads from a stream over bytes in memory, the bytes it has
    // not taken yet; the stream's position catches up when the call ends.
    const uint8_t* bytes_ = nullptr;
    std::size_t left_ = 0;
};

} // namespace Veltor
