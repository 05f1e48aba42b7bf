#pragma once

// The limits under which the engine's own zip reader opens an archive: the
// longest entry name in UTF-8 bytes, the most '/'-separated parts of a name,
// the most entries, the largest archive, the largest uncompressed entry, the
// largest sum of uncompressed sizes and the largest uncompressed size per
// compressed byte. maxPathSegments may be 0, every other limit is at least 1.
// The first limit group of a ResourcePolicy (LimitGroup1) is of this kind.

#include "Veltor.Game/Content/Limits/LimitRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

namespace Veltor {

class ZipReadLimits final : public LimitRecord<ZipReadLimits> {
public:
    // ArgumentOutOfRangeError naming the first limit outside its range.
    ZipReadLimits(int32_t maxNameBytes, int32_t maxPathSegments, int32_t maxEntries, int64_t maxArchiveBytes,
                  int64_t maxEntryBytes, int64_t maxTotalBytes, int32_t maxRatio);

    // The defaults of the storage library's default policy: names of 64
    // bytes without folders, 8 entries, 64 MiB archives and entries, 96 MiB
    // in all, a ratio of 100.
    static const std::shared_ptr<const ZipReadLimits>& Default();

    int32_t MaxNameBytes() const noexcept { return maxNameBytes_; }
    int32_t MaxPathSegments() const noexcept { return maxPathSegments_; }
    int32_t MaxEntries() const noexcept { return maxEntries_; }
    int64_t MaxArchiveBytes() const noexcept { return maxArchiveBytes_; }
    int64_t MaxEntryBytes() const noexcept { return maxEntryBytes_; }
    int64_t MaxTotalBytes() const noexcept { return maxTotalBytes_; }
    int32_t MaxRatio() const noexcept { return maxRatio_; }

    // The rules every zip reader applies to one entry before inflating it:
    // at most MaxEntryBytes, and at most MaxRatio bytes for each stored byte
    // (an empty entry always passes; a non-empty one with nothing stored
    // never does).
    bool AllowsEntryBytes(int64_t uncompressed) const noexcept { return uncompressed <= maxEntryBytes_; }
    bool AllowsRatio(int64_t compressed, int64_t uncompressed) const noexcept {
        // uncompressed <= compressed * ratio, without the product.
        return uncompressed <= 0 || (compressed > 0 && (uncompressed - 1) / maxRatio_ < compressed);
    }

    static constexpr std::string_view TypeName = "ZipReadLimits";
    static constexpr std::array<std::string_view, 7> FieldNames = {
        "maxNameBytes",  "maxPathSegments", "maxEntries", "maxArchiveBytes",
        "maxEntryBytes", "maxTotalBytes",   "maxRatio"};
    auto Fields() const noexcept {
        return std::tie(maxNameBytes_, maxPathSegments_, maxEntries_, maxArchiveBytes_, maxEntryBytes_, maxTotalBytes_,
                        maxRatio_);
    }

private:
    int32_t maxNameBytes_;
    int32_t maxPathSegments_;
    int32_t maxEntries_;
    int64_t maxArchiveBytes_;
    int64_t maxEntryBytes_;
    int64_t maxTotalBytes_;
    int32_t maxRatio_;
};

} // namespace Veltor
