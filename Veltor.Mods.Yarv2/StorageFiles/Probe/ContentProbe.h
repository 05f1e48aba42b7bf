#pragma once

// How complete a content directory is. Two groups of well-known names
// decide it: the two files of category 0 and the two of category 2; the
// answer gives a status for each group (0 absent, 1 present but not
// accepted, 2 complete) and lists the names each group misses.
//
// The quick probe looks only at the names directly in the directory and at
// the lengths of those files. The full check opens every reserved file,
// hashes it and has the content descriptor judge the hashed set. Both open
// files only through the probe's opener, so a link or a FIFO under a
// reserved name counts as no file at all.

#include "Veltor.Mods.Yarv2/StorageFiles/Platform/IReadOpener.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/ContentDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/Deadline.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/SteadyStorageClock.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/StorageClock.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/EntryListState.h"
#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ContentProbe {
public:
    // Orders names ignoring letter case, so that a set of them finds a name
    // in any case.
    struct NameOrder {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using NameSet = std::set<std::string, NameOrder>;

    static constexpr std::array<std::string_view, 2> FirstGroup{StorageVocabulary::StoreFileNames[0],
                                                                StorageVocabulary::StoreFileNames[1]};
    static constexpr std::array<std::string_view, 2> SecondGroup{StorageVocabulary::StoreFileNames[3],
                                                                 StorageVocabulary::StoreFileNames[4]};
    // Listed as missing whenever the first group is not complete.
    static constexpr std::array<std::string_view, 2> ThirdGroup{"release.txt", "release.sig"};
    // The size of the one read buffer of a check.
    static constexpr std::size_t BlockSize = 65536;

    // With a NoFollowFileOpener without a hook and the program's table of
    // known contents.
    ContentProbe();
    // ArgumentNullError naming "opener" or "knownContents" for an absent one.
    explicit ContentProbe(std::shared_ptr<const IReadOpener> opener);
    ContentProbe(std::shared_ptr<const IReadOpener> opener,
                 std::shared_ptr<const ContentDescriptor::Table> knownContents);

    // The quick probe: complete groups when their files lie directly in the
    // directory (names in any case) and are not empty. A missing directory
    // reports everything absent. The fourth status is always 0.
    EntryListState ProbeDirectory(std::string_view directory) const;
    // The full check of every file below the directory, in the byte order
    // of their paths; a missing directory checks an empty list.
    EntryListState VerifyDirectory(std::string_view directory) const;
    // The full check of the given files (empty paths are left out).
    // ArgumentNullError naming "paths" for an absent list; TimeoutError when
    // the check runs past its time limit. Every refused, repeated or
    // over-large reserved file marks its category and is logged.
    EntryListState VerifyFiles(const std::optional<std::vector<std::string>>& paths) const;
    // The descriptor's outcome for the reserved files directly in the
    // directory, hashed in the byte order of their names. A missing
    // directory fails (kind 17, category 0, the first name
    // of the first group, code NotPresent); an empty or over-large reserved
    // file is an InvalidDataError.
    ValueOutcome<std::shared_ptr<ContentBundle>> HashReservedFiles(std::string_view directory,
                                                                   const CancellationSource* cancellation) const;

    // The names the set lacks, in their order.
    static std::vector<std::string> MissingNames(const NameSet& set, std::span<const std::string_view> names);
    // 0 for state 0, 2 for state 3, 1 for any other; NullReferenceError for
    // no status.
    static int32_t PresenceOf(const StatusTriple* status);
    // The report when the descriptor gave no bundle: a group whose names
    // were all read, or whose category was marked, is present but not
    // accepted.
    static EntryListState Evaluate(const NameSet& seen, const std::set<int32_t>& marked, bool categoryFourSeen);
    static EntryListState BuildReport(int32_t first, int32_t second, int32_t third, int32_t fourth,
                                      const NameSet& seen);
    // The lower-case hexadecimal SHA-256 of the rest of the stream, read in
    // blocks through the buffer (one of BlockSize bytes when none is given),
    // with the deadline checked before each block.
    static std::string ComputeDigest(Stream& stream, const StorageClock* clock, const Deadline& deadline);
    static std::string ComputeDigest(Stream& stream, const StorageClock* clock, const Deadline& deadline,
                                     std::span<uint8_t> buffer);

    // The monotonic clock of the checks' deadlines.
    static const std::shared_ptr<const SteadyStorageClock>& Clock() { return SteadyStorageClock::Shared(); }

private:
    std::unique_ptr<Stream> TryOpen(const std::string& path, std::string_view shownName, bool& refused) const;

    std::shared_ptr<const IReadOpener> opener_;
    std::shared_ptr<const ContentDescriptor::Table> knownContents_;
};

} // namespace Veltor::Yarv2
