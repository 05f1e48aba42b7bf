/*
 * Rebuilds one command record at a time from a stream. Fields come in through the Take methods,
 * which read directly from memory while bytes_ is set and through the stream otherwise; Cursor
 * sets up and ends the direct mode around the two public reading calls. ReadRecord takes the parts
 * in the order in which the writer appends them. Parts that cannot be resolved are still consumed,
 * so that the next read starts at the next record.
 */
#include "Veltor.Game/Network/Commands/CommandRecordReader.h"

#include "Veltor.Game/Network/Commands/CommandFlags.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Game/Support/Streams/SevenBitString.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <typeinfo>
#include <vector>

namespace Veltor {

namespace {

// The ID written where no entity is meant. TryGetEntityOrNone uses it to tell "none on purpose"
// from "not found", and ReadRecord treats it as a missing subject.
constexpr uint32_t NoEntity = 0xFFFFFFFFu;

// Lists are filled as their IDs arrive, so a count from damaged data cannot
// reserve memory that the data never fills.
constexpr std::size_t ReserveLimit = 4096;

// The result shares ownership, so a record keeps its entities alive while it holds them.
// shared_from_this requires that the entity is already owned by a shared_ptr.
std::shared_ptr<SimEntity> EntityById(const SimulationWorld& world, uint32_t id) {
    SimEntity* entity = world.GetEntityById(id);
    return entity == nullptr ? nullptr : entity->shared_from_this();
}

// The image in the frozen images of the participant that owns the viewer
// entity; null when the entity, its owner, the owner's layer or the image is
// gone.
std::shared_ptr<FrozenImage> FindFrozenImage(const SimulationWorld& world, uint32_t viewerId, uint32_t imageId) {
    // The viewer entity serves only to find its owner; the images are looked up on the owner's own
    // participant entity, which may be a different one. Each step hands a null on to the next.
    const SimEntity* viewer = world.GetEntityById(viewerId);
    const ParticipantObject* participant = viewer == nullptr ? nullptr : viewer->Owner();
    const SimEntity* own = participant == nullptr ? nullptr : participant->ParticipantEntity();
    const FrozenImageLayer* layer = own == nullptr ? nullptr : own->GetOrDefault<FrozenImageLayer>();
    return layer == nullptr ? nullptr : layer->GetById(imageId);
}

void ThrowNegativeCount(std::string_view what, int32_t count) {
    throw FormatError(fmt::format("A command record's {} has a negative count: {}.", what, count));
}

} // namespace

// Frame packets and replays hand the reader a stream over bytes in memory;
// taking the fields straight from those bytes spares a virtual read per
// field. The stream's position is brought up to date when the outermost call
// ends, also when it ends with an error, so what is consumed stays as it is
// with reads through the stream.
class CommandRecordReader::Cursor {
public:
    explicit Cursor(CommandRecordReader& reader) : reader_(reader) {
        // With bytes_ already set, an outer Cursor is in charge and this one stays passive. The
        // type has to match exactly, because a class derived from SpanReadStream could change how
        // reads behave; such streams are read through their own methods.
        if (reader.bytes_ != nullptr || typeid(reader.stream_) != typeid(SpanReadStream)) return;
        auto& stream = static_cast<SpanReadStream&>(reader.stream_);
        if (stream.Position() > stream.Length()) return; // reads there give nothing; left to the stream
        const std::span<const uint8_t> rest = stream.Remaining();
        static constexpr uint8_t None = 0;
        stream_ = &stream;
        start_ = stream.Position();
        size_ = rest.size();
        // A null bytes_ means "read through the stream", so an empty rest needs some non-null
        // pointer. The placeholder is never read because left_ is 0, and it is static because the
        // pointer outlives this constructor.
        reader.bytes_ = rest.empty() ? &None : rest.data();
        reader.left_ = rest.size();
    }
    ~Cursor() {
        // A passive Cursor must leave the state alone, since the outer one is still reading from
        // it.
        if (stream_ == nullptr) return;
        // What was taken is the size at the start minus what is left: from position 100 with 40
        // bytes, of which 12 are left, the stream goes to 128.
        stream_->SetPosition(start_ + static_cast<int64_t>(size_ - reader_.left_));
        reader_.bytes_ = nullptr;
        reader_.left_ = 0;
    }
    // The destructor of a copy would run a second time with left_ already 0 and move the stream to
    // its end.
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

private:
    CommandRecordReader& reader_;
    SpanReadStream* stream_ = nullptr;
    int64_t start_ = 0;
    std::size_t size_ = 0;
};

namespace {

// Data that ends inside a field leaves the stream at its end, as a read
// through the stream would.
[[noreturn]] void ThrowCutShort(const uint8_t*& bytes, std::size_t& left) {
    // Both parameters refer to the reader's own fields. With left at 0, the destructor of Cursor,
    // which runs as the error passes, places the stream at start_ + size_.
    bytes += left;
    left = 0;
    throw EndOfStreamError();
}

template <class Raw>
Raw TakeLittleEndian(const uint8_t*& bytes, std::size_t& left) {
    // Tested before anything is taken, so no value is ever put together from part of a field.
    if (left < sizeof(Raw)) ThrowCutShort(bytes, left);
    Raw raw = 0;
    // Goes from the last byte to the first, as the lowest comes first in the data: 34 12 gives
    // 0x1234. The test i-- > 0 lets the unsigned index reach 0 and stop without wrapping into the
    // loop again.
    for (std::size_t i = sizeof(Raw); i-- > 0;) raw = static_cast<Raw>((raw << 8) | bytes[i]);
    bytes += sizeof(Raw);
    left -= sizeof(Raw);
    return raw;
}

} // namespace

bool CommandRecordReader::TryGetEntityOrNone(const SimulationWorld& world, uint32_t id,
                                             std::shared_ptr<SimEntity>& entity) {
    if (id == NoEntity) {
        entity = nullptr;
        return true;
    }
    // The output is overwritten in every case, so after a false result it is null and not what the
    // caller had in it.
    entity = EntityById(world, id);
    return entity != nullptr;
}

std::optional<CommandRecord> CommandRecordReader::Read(SimulationWorld* world, Stream& stream) {
    return CommandRecordReader(world, stream).ReadRecord();
}

uint8_t CommandRecordReader::TakeUInt8() {
    // In this and the other Take methods a null bytes_ selects the stream. That is the case
    // outside the life of a Cursor and for streams that Cursor does not take over.
    if (bytes_ == nullptr) return ReadUInt8(stream_);
    if (left_ == 0) ThrowCutShort(bytes_, left_);
    --left_;
    return *bytes_++;
}

uint16_t CommandRecordReader::TakeUInt16() {
    return bytes_ == nullptr ? ReadUInt16(stream_) : TakeLittleEndian<uint16_t>(bytes_, left_);
}

uint32_t CommandRecordReader::TakeUInt32() {
    return bytes_ == nullptr ? ReadUInt32(stream_) : TakeLittleEndian<uint32_t>(bytes_, left_);
}

std::string CommandRecordReader::TakeText() {
    if (bytes_ == nullptr) return ReadSevenBitString(stream_);
    const uint32_t count = TakeSevenBitLength(bytes_, left_);
    // Checked before the text is built, so a damaged length cannot make the view reach past the
    // data. The count is in UTF-8 bytes, not characters.
    if (count > left_) ThrowCutShort(bytes_, left_);
    std::string text = DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes_), count));
    bytes_ += count;
    left_ -= count;
    return text;
}

Int3Position CommandRecordReader::TakePosition() {
    Int3Position p;
    // Separate statements fix the order X, Y, Z. As arguments of one function call the three reads
    // could run in any order.
    p.X = TakeInt32();
    p.Y = TakeInt32();
    p.Z = TakeInt32();
    return p;
}

uint32_t CommandRecordReader::TakeListedId() {
    uint32_t id = TakeUInt32();
    // ReadEntityList has already dealt with a missing world when it comes here, so this is raised
    // only through ReadListedEntity.
    if (world_ == nullptr) throw NullReferenceError("Listed entities are looked up only with a world.");
    return id;
}

std::shared_ptr<SimEntity> CommandRecordReader::ReadListedEntity() {
    // This call can be made without ReadRecord, so it sets up the direct mode itself.
    const Cursor cursor(*this);
    uint32_t id = TakeListedId();
    return EntityById(*world_, id);
}

// The count must not be negative: converted to an unsigned size it would become huge.
// ReadEntityList checks it first.
void CommandRecordReader::SkipIds(int32_t count) {
    if (bytes_ != nullptr) {
        const auto size = static_cast<std::size_t>(count) * 4;
        if (size > left_) ThrowCutShort(bytes_, left_);
        bytes_ += size;
        left_ -= size;
        return;
    }
    std::array<uint8_t, 1024> buffer;
    // Other streams are read in pieces of at most 1024 bytes, or 256 IDs: 1000 IDs take three full
    // pieces and one of 928 bytes. The total is 64 bits wide because four times an int32 count may
    // not fit in 32.
    int64_t left = static_cast<int64_t>(count) * 4;
    while (left > 0) {
        auto n = static_cast<std::size_t>(std::min<int64_t>(left, buffer.size()));
        FillExactly(stream_, std::span<uint8_t>(buffer.data(), n));
        left -= static_cast<int64_t>(n);
    }
}

// Serves both the entity list and the subject group. Without a world the result is null, the same
// as for a record without the list; with one, a count of 0 gives a list that is empty but not
// null.
CommandRecord::EntityList CommandRecordReader::ReadEntityList() {
    const int32_t count = TakeInt32();
    if (count < 0) ThrowNegativeCount("entity list", count);
    if (world_ == nullptr) {
        SkipIds(count);
        return nullptr;
    }
    std::vector<std::shared_ptr<SimEntity>> list;
    // Only the reservation is limited; a longer list grows as its IDs arrive.
    list.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), ReserveLimit));
    // An ID without an entity leaves a null element, so the list keeps the length and order it was
    // sent with.
    for (int32_t i = 0; i < count; ++i) list.push_back(EntityById(*world_, TakeListedId()));
    return std::make_shared<const std::vector<std::shared_ptr<SimEntity>>>(std::move(list));
}

// Each branch takes all its bytes before it looks at the world, since an early return would leave
// the following fields out of step.
CommandTarget CommandRecordReader::ReadTarget(uint16_t flags) {
    auto kind = static_cast<TargetKind>(TakeUInt8());
    switch (kind) {
    case TargetKind::Entity: {
        uint32_t id = TakeUInt32();
        int32_t generation = TakeInt32();
        std::shared_ptr<SimEntity> entity;
        // An ID meaning "no entity" passes and gives an entity target with a null entity, its
        // generation kept. An ID that is not found gives no target at all.
        if (world_ != nullptr && TryGetEntityOrNone(*world_, id, entity))
            return CommandTarget::EntityWithGeneration(std::move(entity), generation);
        return CommandTarget::None;
    }
    case TargetKind::Terrain: {
        if (CommandFlags::HasAny(flags, CommandFlags::CellTarget)) {
            PackedCell cell(TakeInt32());
            uint8_t subCell = TakeUInt8();
            // The cell is placed on the world's map; a world without one (a
            // tool's, a test's) cannot place it and reads it as none.
            if (world_ == nullptr || world_->Map() == nullptr) return CommandTarget::None;
            return CommandTarget::Cell(*world_->Map(), cell, subCell);
        }
        Int3Position position = TakePosition();
        auto count = static_cast<int16_t>(TakeUInt16());
        // -1 stands for the position alone. A count of 0 goes on to the list form with an empty
        // list, which is a different target.
        if (count == -1) return CommandTarget::Position(position);
        if (count < 0)
            throw FormatError(fmt::format("A command record's target has a negative position count: {}.", count));
        std::vector<Int3Position> positions;
        positions.reserve(static_cast<std::size_t>(count));
        for (int16_t i = 0; i < count; ++i) positions.push_back(TakePosition());
        return CommandTarget::PositionWithList(position,
                                               std::make_shared<const std::vector<Int3Position>>(std::move(positions)));
    }
    case TargetKind::FrozenImage: {
        uint32_t viewerId = TakeUInt32(); // the viewer's own entity
        uint32_t imageId = TakeUInt32();  // the image, by the entity it shows
        if (world_ == nullptr) return CommandTarget::None;
        return CommandTarget::Frozen(FindFrozenImage(*world_, viewerId, imageId));
    }
    default: return CommandTarget::None; // a kind without parts
    }
}

std::optional<CommandRecord> CommandRecordReader::ReadRecord() {
    const Cursor cursor(*this);
    uint8_t form = TakeUInt8();
    if (form == CommandRecord::ShortForm) {
        std::string name = TakeText();
        std::string text = TakeText();
        // The form is set afterwards so that the record remembers it: CommandRecordWriter goes by
        // it and writes such a record in the short form again.
        CommandRecord record = CommandRecord::CreateBasic(std::move(name), nullptr, false);
        record.SetForm(CommandRecord::ShortForm);
        record.SetTargetText(std::move(text));
        return record;
    }
    if (form != CommandRecord::FullForm) {
        WriteLogLine(LogChannel, fmt::format("Skipped a command record of unknown form 0x{:02X}.", form));
        return std::nullopt;
    }

    std::string name = TakeText();
    uint16_t flags = TakeUInt16();
    std::shared_ptr<SimEntity> subject;
    // A null subject alone does not tell enough: it is normal without the flag or without a world.
    // The command is dropped only when a world is there, the flag is set and the ID leads to no
    // entity.
    bool subjectMissing = false;
    if (CommandFlags::HasAny(flags, CommandFlags::HasSubject)) {
        uint32_t id = TakeUInt32();
        if (world_ != nullptr) {
            if (id != NoEntity) subject = EntityById(*world_, id);
            subjectMissing = subject == nullptr;
        }
    }
    CommandTarget target =
        CommandFlags::HasAny(flags, CommandFlags::HasTarget) ? ReadTarget(flags) : CommandTarget::None;
    // Kept optional so that a text that was sent empty stays different from no text.
    std::optional<std::string> text;
    if (CommandFlags::HasAny(flags, CommandFlags::HasTargetText)) text = TakeText();
    CommandRecord::EntityList entities;
    if (CommandFlags::HasAny(flags, CommandFlags::HasEntityList)) entities = ReadEntityList();
    // The writer leaves out a zero cell and zero extra data, so these defaults restore what it
    // had.
    PackedCell extraCell = PackedCell::Zero;
    if (CommandFlags::HasAny(flags, CommandFlags::HasExtraCell)) extraCell = PackedCell(TakeInt32());
    uint32_t extraData = 0;
    if (CommandFlags::HasAny(flags, CommandFlags::HasExtraData)) extraData = TakeUInt32();
    CommandRecord::EntityList group;
    if (CommandFlags::HasAny(flags, CommandFlags::HasSubjectGroup)) group = ReadEntityList();

    // A command for an entity that is gone is dropped, its bytes consumed.
    if (subjectMissing) return std::nullopt;
    // Queued is a bit in the flags and has no bytes of its own.
    return CommandRecord(std::move(name), std::move(subject), std::move(target), std::move(text),
                         CommandFlags::HasAny(flags, CommandFlags::Queued), std::move(entities), extraCell, extraData,
                         std::move(group));
}

} // namespace Veltor
