#include "Veltor.Game/Network/Commands/CommandRecordReader.h"

#include "Veltor.Game/Network/Commands/CommandFlags.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/SevenBitString.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Veltor {

namespace {

constexpr uint32_t NoEntity = 0xFFFFFFFFu;

// Lists are filled as their IDs arrive, so a count from damaged data cannot
// reserve memory that the data never fills.
constexpr std::size_t ReserveLimit = 4096;

std::shared_ptr<SimEntity> EntityById(const SimulationWorld& world, uint32_t id) {
    SimEntity* entity = world.GetEntityById(id);
    return entity == nullptr ? nullptr : entity->shared_from_this();
}

// The image in the frozen images of the participant that owns the viewer
// entity; null when the entity, its owner, the owner's layer or the image is
// gone.
std::shared_ptr<FrozenImage> FindFrozenImage(const SimulationWorld& world, uint32_t viewerId, uint32_t imageId) {
    const SimEntity* viewer = world.GetEntityById(viewerId);
    const ParticipantObject* participant = viewer == nullptr ? nullptr : viewer->Owner();
    const SimEntity* own = participant == nullptr ? nullptr : participant->ParticipantEntity();
    const FrozenImageLayer* layer = own == nullptr ? nullptr : own->GetOrDefault<FrozenImageLayer>();
    return layer == nullptr ? nullptr : layer->GetById(imageId);
}

int32_t ReadCount(Stream& stream, std::string_view what) {
    int32_t count = ReadInt32(stream);
    if (count < 0) throw FormatError(fmt::format("A command record's {} has a negative count: {}.", what, count));
    return count;
}

Int3Position ReadPosition(Stream& stream) {
    Int3Position p;
    p.X = ReadInt32(stream);
    p.Y = ReadInt32(stream);
    p.Z = ReadInt32(stream);
    return p;
}

} // namespace

bool CommandRecordReader::TryGetEntityOrNone(const SimulationWorld& world, uint32_t id,
                                             std::shared_ptr<SimEntity>& entity) {
    if (id == NoEntity) {
        entity = nullptr;
        return true;
    }
    entity = EntityById(world, id);
    return entity != nullptr;
}

std::optional<CommandRecord> CommandRecordReader::Read(SimulationWorld* world, Stream& stream) {
    return CommandRecordReader(world, stream).ReadRecord();
}

std::shared_ptr<SimEntity> CommandRecordReader::ReadListedEntity() {
    uint32_t id = ReadUInt32(stream_);
    if (world_ == nullptr) throw NullReferenceError("Listed entities are looked up only with a world.");
    return EntityById(*world_, id);
}

void CommandRecordReader::SkipIds(int32_t count) {
    std::array<uint8_t, 1024> buffer;
    int64_t left = static_cast<int64_t>(count) * 4;
    while (left > 0) {
        auto n = static_cast<std::size_t>(std::min<int64_t>(left, buffer.size()));
        FillExactly(stream_, std::span<uint8_t>(buffer.data(), n));
        left -= static_cast<int64_t>(n);
    }
}

CommandRecord::EntityList CommandRecordReader::ReadEntityList() {
    int32_t count = ReadCount(stream_, "entity list");
    if (world_ == nullptr) {
        SkipIds(count);
        return nullptr;
    }
    std::vector<std::shared_ptr<SimEntity>> list;
    list.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), ReserveLimit));
    for (int32_t i = 0; i < count; ++i) list.push_back(ReadListedEntity());
    return std::make_shared<const std::vector<std::shared_ptr<SimEntity>>>(std::move(list));
}

CommandTarget CommandRecordReader::ReadTarget(uint16_t flags) {
    auto kind = static_cast<TargetKind>(ReadUInt8(stream_));
    switch (kind) {
    case TargetKind::Entity: {
        uint32_t id = ReadUInt32(stream_);
        int32_t generation = ReadInt32(stream_);
        std::shared_ptr<SimEntity> entity;
        if (world_ != nullptr && TryGetEntityOrNone(*world_, id, entity))
            return CommandTarget::EntityWithGeneration(std::move(entity), generation);
        return CommandTarget::None;
    }
    case TargetKind::Terrain: {
        if (CommandFlags::HasAny(flags, CommandFlags::CellTarget)) {
            PackedCell cell(ReadInt32(stream_));
            uint8_t subCell = ReadUInt8(stream_);
            // The cell is placed on the world's map; a world without one (a
            // tool's, a test's) cannot place it and reads it as none.
            if (world_ == nullptr || world_->Map() == nullptr) return CommandTarget::None;
            return CommandTarget::Cell(*world_->Map(), cell, subCell);
        }
        Int3Position position = ReadPosition(stream_);
        int16_t count = ReadInt16(stream_);
        if (count == -1) return CommandTarget::Position(position);
        if (count < 0)
            throw FormatError(fmt::format("A command record's target has a negative position count: {}.", count));
        std::vector<Int3Position> positions;
        positions.reserve(static_cast<std::size_t>(count));
        for (int16_t i = 0; i < count; ++i) positions.push_back(ReadPosition(stream_));
        return CommandTarget::PositionWithList(position,
                                               std::make_shared<const std::vector<Int3Position>>(std::move(positions)));
    }
    case TargetKind::FrozenImage: {
        uint32_t viewerId = ReadUInt32(stream_); // the viewer's own entity
        uint32_t imageId = ReadUInt32(stream_);  // the image, by the entity it shows
        if (world_ == nullptr) return CommandTarget::None;
        return CommandTarget::Frozen(FindFrozenImage(*world_, viewerId, imageId));
    }
    default: return CommandTarget::None; // a kind without parts
    }
}

std::optional<CommandRecord> CommandRecordReader::ReadRecord() {
    uint8_t form = ReadUInt8(stream_);
    if (form == CommandRecord::ShortForm) {
        std::string name = ReadSevenBitString(stream_);
        std::string text = ReadSevenBitString(stream_);
        CommandRecord record = CommandRecord::CreateBasic(std::move(name), nullptr, false);
        record.SetForm(CommandRecord::ShortForm);
        record.SetTargetText(std::move(text));
        return record;
    }
    if (form != CommandRecord::FullForm) {
        WriteLogLine(LogChannel, fmt::format("Skipped a command record of unknown form 0x{:02X}.", form));
        return std::nullopt;
    }

    std::string name = ReadSevenBitString(stream_);
    uint16_t flags = ReadUInt16(stream_);
    std::shared_ptr<SimEntity> subject;
    bool subjectMissing = false;
    if (CommandFlags::HasAny(flags, CommandFlags::HasSubject)) {
        uint32_t id = ReadUInt32(stream_);
        if (world_ != nullptr) {
            if (id != NoEntity) subject = EntityById(*world_, id);
            subjectMissing = subject == nullptr;
        }
    }
    CommandTarget target =
        CommandFlags::HasAny(flags, CommandFlags::HasTarget) ? ReadTarget(flags) : CommandTarget::None;
    std::optional<std::string> text;
    if (CommandFlags::HasAny(flags, CommandFlags::HasTargetText)) text = ReadSevenBitString(stream_);
    CommandRecord::EntityList entities;
    if (CommandFlags::HasAny(flags, CommandFlags::HasEntityList)) entities = ReadEntityList();
    PackedCell extraCell = PackedCell::Zero;
    if (CommandFlags::HasAny(flags, CommandFlags::HasExtraCell)) extraCell = PackedCell(ReadInt32(stream_));
    uint32_t extraData = 0;
    if (CommandFlags::HasAny(flags, CommandFlags::HasExtraData)) extraData = ReadUInt32(stream_);
    CommandRecord::EntityList group;
    if (CommandFlags::HasAny(flags, CommandFlags::HasSubjectGroup)) group = ReadEntityList();

    // A command for an entity that is gone is dropped, its bytes consumed.
    if (subjectMissing) return std::nullopt;
    return CommandRecord(std::move(name), std::move(subject), std::move(target), std::move(text),
                         CommandFlags::HasAny(flags, CommandFlags::Queued), std::move(entities), extraCell, extraData,
                         std::move(group));
}

} // namespace Veltor
