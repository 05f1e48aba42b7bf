/*
 * Builds, hashes and prints the head of a journal file. Create tests the two numbers before the
 * texts and hands out the head only when the last digest has passed, so a caller gets a complete
 * head or an exception.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordVersion.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::shared_ptr<const JournalHead> JournalHead::Create(int32_t version, std::string_view journalName, int64_t sequence,
                                                       std::string_view idC, std::string_view firstDigest,
                                                       std::string_view secondDigest) {
    // The version is checked but not copied: version_ already starts as 1, the one value accepted.
    RequireVersion1(version);
    if (sequence < 0) throw ArgumentOutOfRangeError("sequence", "A sequence number is not negative.");
    auto head = std::shared_ptr<JournalHead>(new JournalHead());
    // The name is parsed against the sequence, which is why the sequence is tested for a negative
    // value first.
    head->journalName_ = std::string(ParseJournalName(journalName, sequence, "journalName"));
    head->sequence_ = sequence;
    head->idC_ = std::string(RequireTaggedIdC(idC, "idC"));
    head->firstDigest_ = std::string(RequireDigest64(firstDigest, "firstDigest"));
    head->secondDigest_ = std::string(RequireDigest64(secondDigest, "secondDigest"));
    return head;
}

// A field added to the class enters the defaulted operator== by itself, but must be added to this
// chain by hand.
std::size_t JournalHead::Hash() const noexcept {
    return RecordHash("JournalHead")
        .Add(version_)
        .Add(journalName_)
        .Add(sequence_)
        .Add(idC_)
        .Add(firstDigest_)
        .Add(secondDigest_)
        .Value();
}

std::string JournalHead::ToString() const {
    return fmt::format("JournalHead {{ Version = {}, JournalName = {}, Sequence = {}, IdC = {}, FirstDigest = {}, "
                       "SecondDigest = {} }}",
                       version_, journalName_, sequence_, idC_, firstDigest_, secondDigest_);
}

} // namespace Veltor::Yarv2
