/*
 * Parses a payload field by field without building any records, and stops at the first thing that
 * does not fit. Walker holds the read position and it and the helpers throw a Fault; Walk catches
 * it and adds which record failed and where. FindFault and FindRelayFault hand that text back,
 * while Require turns it into a FormatError. The order of the fields in WalkRecord has to match
 * CommandRecordReader and CommandRecordWriter, because nothing in the bytes marks where a field
 * begins.
 */
#include "Veltor.Game/Network/Commands/CommandPayloadCheck.h"

#include "Veltor.Game/Network/Commands/CommandFlags.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Veltor {

namespace {

// The names of what the host alone tells the clients: lobby state, the
// handshake, the host's messages and votes. From a client they would rewrite
// every peer's game setup or speak with the host's voice.
constexpr std::array<std::string_view, 21> HostOnlyNames = {EngineCommandNames::HostText,
                                                            EngineCommandNames::GameSetup,
                                                            EngineCommandNames::StartGame,
                                                            EngineCommandNames::HostSetting,
                                                            EngineCommandNames::VoteEnded,
                                                            EngineCommandNames::ServerError,
                                                            EngineCommandNames::VoteStarted,
                                                            EngineCommandNames::LocalizedMessages,
                                                            EngineCommandNames::SetupSlots,
                                                            EngineCommandNames::SetupClients,
                                                            EngineCommandNames::HandshakeRequest,
                                                            EngineCommandNames::MessageTimeBase,
                                                            EngineCommandNames::HostNotice,
                                                            EngineCommandNames::PasswordError,
                                                            EngineCommandNames::ClientEntryUpdate,
                                                            EngineCommandNames::ClientIndexNotice,
                                                            EngineCommandNames::SetupGlobalSettings,
                                                            EngineCommandNames::MapProgress,
                                                            EngineCommandNames::StartReply,
                                                            EngineCommandNames::MapPool,
                                                            EngineCommandNames::HandshakeResponse};

// Carries a message from deep inside a record up to Walk. Its text continues the phrase "command N
// (at byte ...): ", so it starts with "it" or "its", and it has no full stop because Require adds
// one. It does not derive from std::exception, so a handler for that type would not see it.
class Fault {
public:
    explicit Fault(std::string text) : Text(std::move(text)) {}
    std::string Text;
};

// Reads forward over bytes it does not own. The position never passes the end, since every advance
// follows a successful Need; the subtraction in Need relies on that and would wrap around
// otherwise.
class Walker {
public:
    explicit Walker(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const noexcept { return position_ == bytes_.size(); }
    std::size_t Position() const noexcept { return position_; }

    void Need(std::size_t count, std::string_view what) const {
        // Compares with what is left instead of adding count to the position, so a very large
        // count cannot overflow the sum and slip through.
        if (bytes_.size() - position_ < count)
            throw Fault(fmt::format("its {} needs {} bytes, {} are left", what, count, bytes_.size() - position_));
    }
    uint8_t U8(std::string_view what) {
        Need(1, what);
        return bytes_[position_++];
    }
    uint32_t U32(std::string_view what) {
        Need(4, what);
        uint32_t value = 0;
        // The lowest byte comes first, so the loop folds from the highest down: 01 02 00 00 gives
        // 0x0201, which is 513.
        for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[position_ + static_cast<std::size_t>(i)];
        position_ += 4;
        return value;
    }
    uint16_t U16(std::string_view what) {
        Need(2, what);
        const auto value = static_cast<uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
        position_ += 2;
        return value;
    }
    void Skip(std::size_t count, std::string_view what) {
        Need(count, what);
        position_ += count;
    }
    std::string_view Text(std::string_view what) {
        uint32_t count = 0;
        // The length comes in groups of seven bits, the lowest group first, and a set high bit
        // means that another byte follows. AC 02 gives 44 + (2 << 7) = 300. Shift 28 belongs to
        // the fifth byte, so a sixth is refused before it is read.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) throw Fault(fmt::format("the length of its {} takes more than five bytes", what));
            const uint8_t part = U8(what);
            count |= static_cast<uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        Need(count, what);
        // The view points into the payload and is valid only as long as those bytes are;
        // WalkRecord copies the name for that reason.
        const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + position_), count);
        position_ += count;
        if (!IsValidUtf8(text)) throw Fault(fmt::format("its {} is not UTF-8", what));
        return text;
    }

private:
    std::span<const uint8_t> bytes_;
    std::size_t position_ = 0;
};

void CheckName(std::string_view name) {
    if (name.empty()) throw Fault("it has no name");
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and each name
    // with a non-ASCII letter would count as holding control characters.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        throw Fault(fmt::format("its name '{}' holds control characters", EscapeForLog(name)));
}

void SkipEntityList(Walker& walker, std::string_view what) {
    // The count is signed on the wire, as the reader takes it: FF FF FF FF is -1 and refused,
    // while 0 is a valid empty list.
    const auto count = static_cast<int32_t>(walker.U32(what));
    if (count < 0) throw Fault(fmt::format("its {} has a negative count {}", what, count));
    // Widened before the multiplication, which in int would overflow from 536870912 IDs on.
    walker.Skip(static_cast<std::size_t>(count) * 4, what);
}

// The kind byte is the same for both terrain forms, so the record's flags are needed to tell a
// cell (four bytes and a one-byte sub-cell) from a position (three int32).
void SkipTarget(Walker& walker, uint16_t flags) {
    const uint8_t kind = walker.U8("target");
    switch (static_cast<TargetKind>(kind)) {
    case TargetKind::Entity: walker.Skip(8, "target"); return;
    case TargetKind::Terrain: {
        if (CommandFlags::HasAny(flags, CommandFlags::CellTarget)) {
            walker.Skip(5, "target");
            return;
        }
        walker.Skip(12, "target");
        // FF FF reads as -1 and means that no list follows. A count of 2 means 24 more bytes, and
        // 0 is a list with nothing in it.
        const auto count = static_cast<int16_t>(walker.U16("target"));
        if (count == -1) return;
        if (count < 0) throw Fault(fmt::format("its target has a negative position count {}", count));
        walker.Skip(static_cast<std::size_t>(count) * 12, "target positions");
        return;
    }
    case TargetKind::FrozenImage: walker.Skip(8, "target"); return;
    // Stricter than the reader, which takes any other kind as "no target" and goes on with the
    // next field.
    default: throw Fault(fmt::format("its target has the unknown kind {}", kind));
    }
}

// The name of the record the walker stands on, walked past.
std::string WalkRecord(Walker& walker) {
    const uint8_t form = walker.U8("form");
    if (form == CommandRecord::ShortForm) {
        const std::string name(walker.Text("name"));
        CheckName(name);
        walker.Text("text");
        return name;
    }
    // The form decides the layout of everything after it, so with an unknown one the end of the
    // record cannot be found.
    if (form != CommandRecord::FullForm) throw Fault(fmt::format("it has the unknown form 0x{:02X}", form));
    const std::string name(walker.Text("name"));
    CheckName(name);
    const uint16_t flags = walker.U16("flags");
    // The reader ignores unknown bits, so bytes belonging to one would be taken for the next field
    // or record.
    if ((flags & ~CommandFlags::All) != 0) throw Fault(fmt::format("it has the unknown flags 0x{:04X}", flags));
    // The optional parts follow in this fixed order, each present only with its flag. A full
    // record with a four-letter ASCII name and only a subject takes 1 + 5 + 2 + 4 = 12 bytes.
    if (CommandFlags::HasAny(flags, CommandFlags::HasSubject)) walker.Skip(4, "subject");
    if (CommandFlags::HasAny(flags, CommandFlags::HasTarget)) SkipTarget(walker, flags);
    if (CommandFlags::HasAny(flags, CommandFlags::HasTargetText)) walker.Text("text");
    if (CommandFlags::HasAny(flags, CommandFlags::HasEntityList)) SkipEntityList(walker, "entity list");
    if (CommandFlags::HasAny(flags, CommandFlags::HasExtraCell)) walker.Skip(4, "extra cell");
    if (CommandFlags::HasAny(flags, CommandFlags::HasExtraData)) walker.Skip(4, "extra data");
    if (CommandFlags::HasAny(flags, CommandFlags::HasSubjectGroup)) SkipEntityList(walker, "subject group");
    return name;
}

// An empty payload has no records and passes. Each turn takes at least the form byte or throws, so
// the loop ends.
std::optional<std::string> Walk(std::span<const uint8_t> payload, bool relayed) {
    Walker walker(payload);
    int32_t index = 0;
    std::string name;
    while (!walker.AtEnd()) {
        // Noted before the record is read, so the message gives the record's first byte and not
        // the place where reading stopped. After a first record of 12 bytes, a fault in the second
        // reads "command 2 (at byte 12 of ...)".
        const std::size_t start = walker.Position();
        try {
            name = WalkRecord(walker);
            // Checked once the whole record has been walked, so a relayed record that is also
            // malformed is reported as malformed.
            if (relayed && CommandPayloadCheck::IsHostOnlyName(name))
                throw Fault(fmt::format("'{}' is a command only the host sends", name));
        } catch (const Fault& fault) {
            return fmt::format("command {} (at byte {} of {}): {}", index + 1, start, payload.size(), fault.Text);
        }
        ++index;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CommandPayloadCheck::FindFault(std::span<const uint8_t> payload) {
    return Walk(payload, false);
}

std::optional<std::string> CommandPayloadCheck::FindRelayFault(std::span<const uint8_t> payload) {
    return Walk(payload, true);
}

// An exact, case-sensitive comparison; a new name that only the host may send has to be added to
// the list and its array size.
bool CommandPayloadCheck::IsHostOnlyName(std::string_view name) noexcept {
    return std::find(HostOnlyNames.begin(), HostOnlyNames.end(), name) != HostOnlyNames.end();
}

// Only 0 counts as the host; every other sender, a negative number included, gets the stricter
// relay check.
void CommandPayloadCheck::Require(std::span<const uint8_t> payload, int32_t sender) {
    if (std::optional<std::string> fault = sender == 0 ? FindFault(payload) : FindRelayFault(payload))
        throw FormatError(fmt::format("Malformed frame data: {}.", *fault));
}

} // namespace Veltor
