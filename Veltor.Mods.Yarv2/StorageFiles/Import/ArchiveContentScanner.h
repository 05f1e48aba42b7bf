#pragma once

// Collects the content files of a few kinds that the archives of a storage
// folder hold, each once by its digest: a fixed list of candidate archives
// in the folder, their entries in name order, archives nested in archives.
// Depth, count, the size of one entry, the running total and the memory the
// collected bytes take are all bounded, so a crafted archive cannot make the
// scan hold more than the limits allow.

#include "Veltor.Mods.Yarv2/StorageFiles/Import/ScannedContentItem.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

// The archive reader brings the read context it takes.
#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ArchiveContentScanner {
public:
    struct Limits {
        int32_t MaxDepth = 8;
        int32_t MaxItems = 256;
        int64_t MaxEntryBytes = 33'554'432;
        int64_t MaxTotalBytes = 2'147'483'648;
        // What the collected items may hold in memory at once.
        int64_t MaxHeldBytes = 268'435'456;
    };

    // Five archives of ours, then the store's six well-known names: the first
    // of category 2, the first of 0, the second of 2, the second of 0, those
    // of 3 and 1.
    static constexpr std::array<std::string_view, 11> CandidateFileNames{"base.fnt",
                                                                         "maps.fnt",
                                                                         "sound.fnt",
                                                                         "expand.fnt",
                                                                         "extra.fnt",
                                                                         StorageVocabulary::StoreFileNames[3],
                                                                         StorageVocabulary::StoreFileNames[0],
                                                                         StorageVocabulary::StoreFileNames[4],
                                                                         StorageVocabulary::StoreFileNames[1],
                                                                         StorageVocabulary::StoreFileNames[5],
                                                                         StorageVocabulary::StoreFileNames[2]};
    static constexpr std::array<std::string_view, 3> ScannedExtensions{".dat", ".map", ".pal"};
    static constexpr std::string_view NestedArchiveExtension = ".fnt";

    // Shared by one scan and every archive nested in it.
    struct ScanState {
        std::vector<ScannedContentItem> Items;
        std::set<std::string> Digests;
        int64_t Total = 0;
        int64_t Held = 0;
        std::stop_token Cancellation;
        PackageReadContext Context;
        std::span<const std::string> KnownNames;
        Limits Bounds;
    };

    // The items found in the candidate archives of the directory, in the
    // order found. `knownNames` are the entry names the archive readers
    // resolve. ArgumentError naming "directory" for an empty path;
    // OperationCanceledError once cancelled. A candidate that cannot be read
    // is logged (the storage channel, control characters cleaned) and
    // skipped, keeping what was collected before.
    static std::vector<ScannedContentItem>
    ScanDirectory(const std::string& directory, std::span<const std::string> knownNames, std::stop_token cancellation);
    static std::vector<ScannedContentItem> ScanDirectory(const std::string& directory,
                                                         std::span<const std::string> knownNames,
                                                         std::stop_token cancellation, const Limits& limits);
    static void ScanArchive(Common::ArchiveIndex& archive, int32_t depth, ScanState& state);

    // N bytes from the stream; EndOfStreamError when it ends first.
    static std::vector<uint8_t> ReadExactly(Stream& stream, int64_t count);
    // The lines of a text file (without their line ends, empty lines left
    // out), or none when the path is empty or no file is there; the file is
    // opened as user files are and may hold at most MaxTextListBytes.
    static std::vector<std::string> ReadTextList(const std::string& path);
    static constexpr int64_t MaxTextListBytes = 8 * 1024 * 1024;
};

} // namespace Veltor::Yarv2
