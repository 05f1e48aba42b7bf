/*
 * Turns child names into records and records back into names, with one table of tag letters
 * serving both directions. RecordFor runs ParseChildName and turns what it raises into no record,
 * while TaggedName goes through TagOf and raises for a kind without a letter. Nothing is kept
 * between calls.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/JournalChildNames.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <array>
#include <charconv>
#include <exception>

namespace Veltor::Yarv2 {

namespace {

struct ChildNameTagRow {
    char tag;
    int32_t kind;
};

// Which letter names which kind of entry. Items (kind 12) are 'q' wherever
// they stand, so the items directory and the staging directory agree.
constexpr std::array<ChildNameTagRow, 5> ChildNameTagRows{{{'p', 15}, {'q', 12}, {'r', 20}, {'s', 16}, {'t', 23}}};

// Upper-case letters give -1 as well. ChildNameTaggedId uses the value without testing it, so the
// digits must pass through ParseId32 first.
int ChildNameHexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The identifier of a tagged name: tag, '-', 32 lower-case digits, not all
// zero (the record layer's tagged-name rule).
std::optional<StorageId> ChildNameTaggedId(std::string_view name) {
    // The length is tested first, so name[1] exists even when the name given was empty.
    if (name.size() != JournalChildNames::TaggedNameLength || name[1] != '-') return std::nullopt;
    const std::string_view digits = ParseId32(name.substr(2), "name");
    std::array<uint8_t, 16> bytes{};
    // Two digits make one byte, the high one first: "1f" becomes 1 * 16 + 15 = 31.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(ChildNameHexValue(digits[2 * i]) * 16 + ChildNameHexValue(digits[2 * i + 1]));
    return StorageId(bytes);
}

OperationRecord ChildNameItemRecord(int32_t kind, const StorageId& id) {
    switch (kind) {
    case 12: return OperationRecord::ItemOp12(id);
    case 15: return OperationRecord::ItemOp15(id);
    case 16: return OperationRecord::ItemOp16(id);
    case 20: return OperationRecord::ItemOp20(id);
    // Only kinds from the tag table arrive here, which leaves 23 for the default. A new table row
    // needs its own case, or its names would turn into records of kind 23.
    default: return OperationRecord::ItemOp23(id);
    }
}

std::optional<OperationRecord> ParseChildName(int32_t listedKind, std::string_view name) {
    switch (listedKind) {
    case 3: {
        // The exact length also keeps the 20 digits taken from position 2 inside the name.
        if (name.size() != JournalChildNames::JournalNameLength) return std::nullopt;
        const std::string_view digits = name.substr(2, 20);
        if (!AllDecimalDigits(digits)) return std::nullopt;
        uint64_t number = 0;
        // Twenty digits can exceed 64 bits: 99999999999999999999 fails in the conversion, while
        // 09223372036854775808 converts but is one above the signed maximum and is refused below.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        if (number > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return OperationRecord::JournalOp7(name, static_cast<int64_t>(number));
    }
    case 4: {
        if (name.empty() || name[0] != 'q') return std::nullopt;
        const std::optional<StorageId> id = ChildNameTaggedId(name);
        if (!id) return std::nullopt;
        return OperationRecord::ItemOp12(*id);
    }
    case 6: {
        if (name.size() != JournalChildNames::TaggedNameLength) return std::nullopt;
        for (const ChildNameTagRow& row : ChildNameTagRows) {
            if (row.tag != name[0]) continue;
            const std::optional<StorageId> id = ChildNameTaggedId(name);
            if (!id) return std::nullopt;
            return ChildNameItemRecord(row.kind, *id);
        }
        // The length fits, but no row has this letter.
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

} // namespace

std::optional<OperationRecord> JournalChildNames::RecordFor(int32_t listedKind, std::string_view name) noexcept {
    try {
        return ParseChildName(listedKind, name);
    } catch (const std::exception&) {
        // The record builders refuse what does not parse; for a listing that
        // is a name that does not belong, not a fault.
        return std::nullopt;
    }
}

// Reads the table from kind to letter, so 16 gives 's'.
char JournalChildNames::TagOf(int32_t recordKind) noexcept {
    for (const ChildNameTagRow& row : ChildNameTagRows)
        if (row.kind == recordKind) return row.tag;
    return 0;
}

// The tag is looked up before the identifier is read, so a kind without a letter raises first.
// Kind 12 gives a name starting "q-", the form accepted for listed kinds 4 and 6 alike.
std::string JournalChildNames::TaggedName(const OperationRecord& record) {
    const char tag = TagOf(record.Kind());
    if (tag == 0) throw ArgumentOutOfRangeError("record", "Entries of this kind are not named by a tag.");
    return std::string(1, tag) + "-" + FormatId32(record.Id(), "record");
}

} // namespace Veltor::Yarv2
