/*
 * Builds, hashes and prints journal entries whose link to the file before them has been checked.
 * Create settles the version, kind, sequence and link first, then passes names, identifiers and
 * lists through shared checks and stores what those return. The kinds have to be stored before the
 * changed names can be matched against them.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalEntry.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/ListChecks.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordVersion.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::shared_ptr<const JournalEntry>
JournalEntry::Create(int32_t version, JournalEntryKind kind, int64_t sequence, bool hasPrevious,
                     const std::optional<std::string>& previousName, std::string_view journalName, std::string_view idC,
                     const std::optional<std::string>& idP, const std::vector<ItemKind>& kinds,
                     const std::vector<std::string>& names) {
    RequireVersion1(version);
    if (!IsDefined(kind)) throw ArgumentOutOfRangeError("kind", "The entry kind is not a defined kind.");
    if (sequence < 0) throw ArgumentOutOfRangeError("sequence", "A sequence number is not negative.");
    // The flag and the optional name must agree: a set flag without a name throws, and so does a
    // cleared flag with one.
    if (hasPrevious) {
        if (!previousName) throw ArgumentError("An entry that follows a journal file names it.", "previousName");
        JournalFileName previous = ParseJournalFileName(*previousName, "previousName");
        // The number must be strictly smaller but need not be the next one down: sequence 7 may
        // follow file 3, but not file 7 or 8.
        if (previous.Number >= sequence)
            throw ArgumentError("An entry follows only a journal file of a smaller number.", "previousName");
    } else {
        if (sequence != 0) throw ArgumentError("Only the first entry of a chain follows no file.", "sequence");
        if (previousName) throw ArgumentError("An entry that follows no file names none.", "previousName");
    }
    auto entry = std::shared_ptr<JournalEntry>(new JournalEntry());
    entry->version_ = version;
    entry->kind_ = kind;
    entry->sequence_ = sequence;
    entry->hasPrevious_ = hasPrevious;
    entry->previousName_ = previousName;
    // The sequence goes in with the name, so the two are checked as a pair.
    entry->journalName_ = std::string(ParseJournalName(journalName, sequence, "journalName"));
    entry->idC_ = std::string(RequireTaggedIdC(idC, "idC"));
    entry->idP_ = RequireTaggedIdPOrAbsent(idP, "idP");
    entry->kinds_ = ValidateKindList(kinds, "kinds", true, false);
    // The size is tested before the list is worked on: 4096 names pass and 4097 throw.
    if (names.size() > MaxNames) throw ArgumentOutOfRangeError("names", "An entry changes at most 4096 names.");
    entry->names_ = NormaliseSortedTexts(names, "names", &JournalEntry::CheckName, true);
    // This reads the stored lists, not the arguments, so it must stay after both assignments.
    RecordChecks::RequireNamesInKinds(entry->kinds_, entry->names_, "names");
    return entry;
}

std::string_view JournalEntry::CheckName(std::string_view name, std::string_view paramName) {
    return RequireRelativeName(name, paramName);
}

// Covers the same ten fields as the defaulted operator==. A new field joins that comparison by
// itself but has to be added here by hand.
std::size_t JournalEntry::Hash() const noexcept {
    return RecordHash("JournalEntry")
        .Add(version_)
        .Add(kind_)
        .Add(sequence_)
        .Add(hasPrevious_)
        .Add(previousName_)
        .Add(journalName_)
        .Add(idC_)
        .Add(idP_)
        .Add(kinds_)
        .Add(names_)
        .Value();
}

std::string JournalEntry::ToString() const {
    // The kinds are printed as their numbers, since fmt does not format a scoped enum by itself.
    std::vector<int32_t> kinds;
    for (ItemKind k : kinds_) kinds.push_back(static_cast<int32_t>(k));
    // An absent previous name or 'p' identifier prints as empty text; for the previous name,
    // HasPrevious shows that it is absent.
    return fmt::format("JournalEntry {{ Version = {}, Kind = {}, Sequence = {}, HasPrevious = {}, PreviousName = {}, "
                       "JournalName = {}, IdC = {}, IdP = {}, Kinds = [{}], Names = [{}] }}",
                       version_, static_cast<int32_t>(kind_), sequence_, hasPrevious_, previousName_.value_or(""),
                       journalName_, idC_, idP_.value_or(""), fmt::join(kinds, ", "), fmt::join(names_, ", "));
}

} // namespace Veltor::Yarv2
