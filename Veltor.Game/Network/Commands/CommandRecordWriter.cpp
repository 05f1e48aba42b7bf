/*
 * Turns a command record into the bytes that CommandRecordReader takes apart, numbers with the
 * lowest byte first. FlagsOf works out which optional parts the record has, and AppendTo writes
 * the flags and then those parts in a fixed order. What the format cannot express raises
 * InvalidOperationError. AppendTo then cuts the buffer back, so that one collecting several
 * records holds only whole ones.
 */
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"

#include "Veltor.Game/Network/Commands/CommandFlags.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SevenBitString.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor {

namespace {

// Each field goes in as one block, one capacity check instead of one a byte.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    // The casts keep the low eight bits, so 0x1234 goes out as 34 12.
    const uint8_t bytes[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    out.insert(out.end(), bytes, bytes + 2);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
    out.insert(out.end(), bytes, bytes + 4);
}

// The bit pattern is kept, so -1 goes out as FF FF FF FF and the reader's cast back to int32 gives
// -1 again.
void PutInt32(std::vector<uint8_t>& out, int32_t v) { Put32(out, static_cast<uint32_t>(v)); }

void PutPosition(std::vector<uint8_t>& out, Int3Position p) {
    PutInt32(out, p.X);
    PutInt32(out, p.Y);
    PutInt32(out, p.Z);
}

void PutEntityList(std::vector<uint8_t>& out, const CommandRecord::EntityList& list) {
    // The count is sent as an int32, and a larger one would arrive negative, which the reader
    // refuses.
    if (list->size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw InvalidOperationError(fmt::format("A list of {} entities is too long to be written.", list->size()));
    PutInt32(out, static_cast<int32_t>(list->size()));
    // A null element still takes its four bytes, so the number of IDs matches the count.
    for (const std::shared_ptr<SimEntity>& e : *list) Put32(out, CommandRecord::IdOrNone(e.get()));
}

// Has to agree with the branch on the cell in PutTarget. If the flag said otherwise, the reader
// would take 5 bytes where at least 14 were written, or the reverse.
bool IsCellTarget(const CommandTarget& target) {
    return target.RawKind() == TargetKind::Terrain && target.Cell().has_value();
}

void PutTarget(std::vector<uint8_t>& out, const CommandTarget& target) {
    const TargetKind kind = target.RawKind();
    out.push_back(static_cast<uint8_t>(kind));
    switch (kind) {
    case TargetKind::Entity:
        Put32(out, CommandRecord::IdOrNone(target.TargetEntity().get()));
        PutInt32(out, target.Generation());
        return;
    case TargetKind::Terrain: {
        // The names are bound by position, so they have to follow the order of the members in the
        // returned type.
        const auto [rawKind, entity, generation, cell, subCell, position, positions] = target.CopyForWriting();
        if (cell) {
            // The reader takes a sub-cell byte with each cell, so a cell without one has no valid
            // form.
            if (!subCell)
                throw InvalidOperationError(
                    fmt::format("The cell target at {} has no sub-cell to write.", cell->Bits()));
            PutInt32(out, cell->Bits());
            out.push_back(*subCell);
            return;
        }
        PutPosition(out, position);
        // A list that holds only the target position itself says nothing more, so the marker
        // replaces it: 14 bytes after the kind instead of 26.
        if (positions->size() == 1 && (*positions)[0] == position) {
            Put16(out, 0xFFFF); // just the target position
            return;
        }
        // The count is an int16 with -1 taken: more would come back as a
        // different list, so it is refused here rather than sent wrong.
        if (positions->size() > static_cast<std::size_t>(std::numeric_limits<int16_t>::max()))
            throw InvalidOperationError(
                fmt::format("A target of {} positions is too long to be written (at most 32767).", positions->size()));
        // An empty list is written as 0, not as the marker, and comes back as an empty list.
        Put16(out, static_cast<uint16_t>(positions->size()));
        for (const Int3Position& p : *positions) PutPosition(out, p);
        return;
    }
    case TargetKind::FrozenImage: {
        // By whose memory it is (the viewer's own entity) and which entity it
        // shows; the receivers look it up in that viewer's frozen images.
        const FrozenImage& image = *target.TargetFrozenImage();
        Put32(out, CommandRecord::IdOrNone(image.Viewer().ParticipantEntity()));
        Put32(out, image.ID());
        return;
    }
    default: return; // a kind without parts
    }
}

} // namespace

// Looks only at the contents, not at the form, and sets a flag where the reader could not restore
// the part by default. Lists and texts count when they are present, even if empty; the extra cell
// and extra data count only when they are not zero.
uint16_t CommandRecordWriter::FlagsOf(const CommandRecord& record) {
    uint16_t flags = CommandFlags::None;
    if (record.Target().RawKind() != TargetKind::None) flags |= CommandFlags::HasTarget;
    if (record.Entities() != nullptr) flags |= CommandFlags::HasEntityList;
    if (record.TargetText()) flags |= CommandFlags::HasTargetText;
    if (record.Queued()) flags |= CommandFlags::Queued;
    if (record.ExtraCell() != PackedCell::Zero) flags |= CommandFlags::HasExtraCell;
    if (record.ExtraData() != 0) flags |= CommandFlags::HasExtraData;
    if (IsCellTarget(record.Target())) flags |= CommandFlags::CellTarget;
    if (record.Subject() != nullptr) flags |= CommandFlags::HasSubject;
    if (record.SubjectGroup() != nullptr) flags |= CommandFlags::HasSubjectGroup;
    return flags;
}

// Used only to reserve memory: a wrong estimate costs a reallocation or some spare room, never a
// wrong record. A full record with a 5-byte name, no text and 3 entities gives 7 + 34 + 12 = 53.
// The subject group and position lists are not counted.
std::size_t CommandRecordWriter::EstimateSize(const CommandRecord& record) noexcept {
    std::size_t size = record.Name().size() + 2;
    std::size_t text = record.TargetText() ? record.TargetText()->size() : 0;
    if (record.Form() == CommandRecord::ShortForm)
        size += text + 3;
    else if (record.Form() == CommandRecord::FullForm)
        size += text + 1 + 33;
    if (record.Entities() != nullptr) size += 4 * record.Entities()->size();
    return size;
}

void CommandRecordWriter::AppendTo(std::vector<uint8_t>& out, const CommandRecord& record) {
    uint8_t form = record.Form();
    // Refused before anything is appended, so there is nothing to undo yet.
    if (form != CommandRecord::FullForm && form != CommandRecord::ShortForm)
        throw InvalidOperationError(fmt::format("A command record of form 0x{:02X} cannot be written.", form));
    // The buffer may already hold earlier records; this marks where the new one begins.
    std::size_t start = out.size();
    try {
        out.push_back(form);
        AppendSevenBitString(out, record.Name());
        if (form == CommandRecord::ShortForm) {
            // The short form has no flags, so a missing text goes out as an empty one and comes
            // back as an empty text.
            AppendSevenBitString(out, record.TargetText() ? *record.TargetText() : std::string_view());
            return;
        }
        // Worked out once and used for every test below, so the flags sent and the parts that
        // follow agree. They also guarantee that the subject, text and lists exist where they are
        // dereferenced.
        uint16_t flags = FlagsOf(record);
        Put16(out, flags);
        if (CommandFlags::HasAny(flags, CommandFlags::HasSubject)) Put32(out, record.Subject()->ID());
        if (CommandFlags::HasAny(flags, CommandFlags::HasTarget)) PutTarget(out, record.Target());
        if (CommandFlags::HasAny(flags, CommandFlags::HasTargetText)) AppendSevenBitString(out, *record.TargetText());
        if (CommandFlags::HasAny(flags, CommandFlags::HasEntityList)) PutEntityList(out, record.Entities());
        if (CommandFlags::HasAny(flags, CommandFlags::HasExtraCell)) PutInt32(out, record.ExtraCell().Bits());
        if (CommandFlags::HasAny(flags, CommandFlags::HasExtraData)) Put32(out, record.ExtraData());
        if (CommandFlags::HasAny(flags, CommandFlags::HasSubjectGroup)) PutEntityList(out, record.SubjectGroup());
    } catch (...) {
        // Covers every error, a failed allocation included. If the buffer held 40 bytes and the
        // target failed after 10 more, it goes back to 40 and the caller still gets the error.
        out.resize(start);
        throw;
    }
}

std::vector<uint8_t> CommandRecordWriter::Write(const CommandRecord& record) {
    std::vector<uint8_t> out;
    out.reserve(EstimateSize(record));
    AppendTo(out, record);
    return out;
}

} // namespace Veltor
