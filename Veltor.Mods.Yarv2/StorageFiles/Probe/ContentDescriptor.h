#pragma once

// The judge of a hashed content set: given the digest over its reserved
// files' records, the statuses (and the failures of failed categories) that
// such a set has, as a content bundle.
//
// Which sets are good is not decided yet. Until it is, the judgement is a
// table from content digest to what the set is known to hold, and the
// program's table is empty: the full check accepts no content directory
// (the quick probe, which reads only names and lengths, is unaffected).
// Tests fill a table from content sets they generate.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ContentBundle.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/Deadline.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/StorageClock.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ContentDescriptor {
public:
    struct KnownContent {
        ContentBundle::StatusMap Statuses;
        // One for each failed category.
        ContentBundle::FailureMap Failures;
    };
    using Table = std::map<std::string, KnownContent, std::less<>>;

    // How long one check of a content set may take, every file's reading
    // included.
    static constexpr std::chrono::minutes TimeLimit{5};

    // ArgumentNullError for an absent table or clock.
    ContentDescriptor(std::shared_ptr<const Table> table, std::shared_ptr<const StorageClock> clock);

    // The program's table: empty, see above.
    static const std::shared_ptr<const Table>& ProductionTable();

    // The bundle of a known digest. A failed outcome for a cancelled check
    // (kind Cancelled), a text that is not a digest (Rejected, Malformed) and
    // an unknown digest (Rejected, DigestMismatch); TimeoutError once the
    // deadline has passed, ArgumentError for a deadline of another clock.
    ValueOutcome<std::shared_ptr<ContentBundle>> Check(std::string_view contentDigest, const Deadline& deadline,
                                                       const CancellationSource* cancellation) const;

private:
    std::shared_ptr<const Table> table_;
    std::shared_ptr<const StorageClock> clock_;
};

} // namespace Veltor::Yarv2
