#pragma once

// The name index an archive may carry: one accepted member name a line,
// each naming an entry of that archive that the built-in catalogue cannot
// name. It is read under the policy's limits, and every line must name an
// entry of its own archive, once, and only one the catalogue does not
// already know.

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/EntryNameResolver.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/StoragePolicy.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

struct NameIndexReader {
    // The name of the index entry inside an archive.
    static constexpr std::string_view EntryName = "name-index.lst";
    // The hash of the archive index that the lines are looked up under.
    static constexpr int32_t HashAlgorithm = 1;

    // Lines end at "\n", "\r\n" or "\r". InvalidDataError, each with its own
    // message: an entry longer than the policy's byte limit (also when the
    // stream holds more than it declared), more lines than its line limit,
    // a line that is not an accepted member name, a line twice, a name the
    // catalogue already resolves, a name no entry of the archive has, two
    // names of one hash. The read stops as soon as a limit is reached.
    // OperationCanceledError when cancelled between lines.
    static std::map<uint32_t, std::string> Read(Stream& entry, int64_t entryLength,
                                                std::span<const uint32_t> archiveIds, const EntryNameResolver& resolver,
                                                const PolicyPart4& limits, const CancellationSource* cancellation);
};

} // namespace Veltor::Yarv2
