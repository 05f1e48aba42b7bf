/*
 * Turns a rules node into finished grid geometry: the registered fields are loaded over the
 * defaults, the default slot and range are checked, and the scale, ramp shapes and distance rings
 * are derived from the result. The order matters, because the derived values read the loaded grid
 * type and range. BuildRamps makes one shape from each table row, while the ring builder drops
 * every offset in range into a bucket by rounded-up distance and sorts each bucket with
 * CompareOffsets.
 */
#include "Veltor.Game/Map/GridShape.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Veltor {

namespace {

// One row of the ramp table: corner heights in steps, the split, and the
// tilt as an axis (X, Y, 0) and an angle; a zero axis means no tilt.
struct RampRow {
    int32_t h0, h1, h2, h3;
    int32_t split;
    int32_t axisX, axisY;
    int32_t angle;
};

// A row's position is its index in Ramps(), so the order is fixed: row 5 raises only corner 2.
// Rows 17 to 20 have unequal corners yet a zero axis; 17 and 19 share their heights and differ
// only in the split.
constexpr std::array<RampRow, 21> RampTable{{
    {0, 0, 0, 0, 0, 0, 0, 0},      {0, 1, 1, 0, 0, 724, 724, -64}, {0, 0, 1, 1, 0, -724, 724, -64},
    {1, 0, 0, 1, 0, 724, 724, 64}, {1, 1, 0, 0, 0, -724, 724, 64}, {0, 0, 1, 0, 1, 0, 1024, -48},
    {0, 0, 0, 1, 2, 1024, 0, 48},  {1, 0, 0, 0, 1, 0, 1024, 48},   {0, 1, 0, 0, 2, 1024, 0, -48},
    {0, 1, 1, 1, 1, 0, 1024, -48}, {1, 0, 1, 1, 2, 1024, 0, 48},   {1, 1, 0, 1, 1, 0, 1024, 48},
    {1, 1, 1, 0, 2, 1024, 0, -48}, {0, 1, 2, 1, 0, 0, 1024, -64},  {1, 0, 1, 2, 0, 1024, 0, 64},
    {2, 1, 0, 1, 0, 0, 1024, 64},  {1, 2, 1, 0, 0, 1024, 0, -64},  {0, 1, 0, 1, 2, 0, 0, 0},
    {1, 0, 1, 0, 2, 0, 0, 0},      {0, 1, 0, 1, 1, 0, 0, 0},       {1, 0, 1, 0, 1, 0, 0, 0},
}};

// The angles are formed as positive TurnAngle values and negated with
// TurnAngle arithmetic (-64 is 960, -48 is 976).
TurnAngle RampAngle(int32_t angle) { return angle < 0 ? TurnAngle(-angle).Negate() : TurnAngle(angle); }

} // namespace

// The scale, ramps and rings are not registered, because the constructor derives them from fields
// that are.
const TypeInfo& GridShape::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GridShape>("GridShape")
                                      .Field("SlotOffsets", &GridShape::slotOffsets_)
                                      .Field("Type", &GridShape::type_)
                                      .Field("TileSize", &GridShape::tileSize_)
                                      .Field("MaximumTerrainHeight", &GridShape::maximumTerrainHeight_)
                                      .Field("DefaultSlot", &GridShape::defaultSlot_)
                                      .Field("MaximumRange", &GridShape::maximumRange_)
                                      .Field("RendererFlag", &GridShape::rendererFlag_);
    return info;
}

GridShape::GridShape(const TextNode& rules)
    : slotOffsets_{{0, 0, 0}, {-299, -256, 0}, {256, -256, 0}, {0, 0, 0}, {-299, 256, 0}, {256, 256, 0}} {
    TypedObjectLoader::LoadFieldsFromTextNode(*this, rules);
    tileScale_ = type_ == GridType::Diamond ? 1448 : 1024;

    const auto slotCount = static_cast<int32_t>(slotOffsets_.size());
    // 255 picks the middle entry: the six built-in offsets give 6 / 2 = 3. An explicit 0 passes
    // only when there is exactly one entry.
    if (defaultSlot_ == 255) {
        defaultSlot_ = static_cast<uint8_t>(slotCount / 2);
    } else if (defaultSlot_ >= slotCount || (defaultSlot_ == 0 && slotCount >= 2)) {
        throw ContentError(
            fmt::format("The default slot {} is not usable with {} slot offsets.", defaultSlot_, slotCount));
    }
    // Checked before the rings are built so that a bad rules value surfaces as ContentError;
    // BuildOffsetsByDistance reports the same range as ArgumentOutOfRangeError.
    if (maximumRange_ < 0 || maximumRange_ > MaximumRangeLimit)
        throw ContentError(fmt::format("The maximum range {} lies outside 0..{}.", maximumRange_, MaximumRangeLimit));

    BuildRamps();
    offsetsByDistance_ = BuildOffsetsByDistance(maximumRange_);
}

void GridShape::BuildRamps() {
    ramps_.reserve(RampTable.size());
    for (const RampRow& row : RampTable) {
        IntRotation orientation = row.axisX == 0 && row.axisY == 0
                                      ? IntRotation::Zero
                                      : IntRotation(Int3Offset(row.axisX, row.axisY, 0), RampAngle(row.angle));
        ramps_.emplace_back(type_, orientation, row.h0, row.h1, row.h2, row.h3, row.split);
    }
}

Int3Offset GridShape::SubCellOffset(CellSlot slot) const noexcept {
    // The first test keeps 254 and 255 at the centre even when the table is long enough to have
    // entries there.
    if (slot >= 254 || slot >= slotOffsets_.size()) return Int3Offset();
    return slotOffsets_[slot];
}

int32_t GridShape::CompareOffsets(CellOffset a, CellOffset b) noexcept {
    // The first differing key decides. In ring 1 the squared lengths are all 1 and the XOR is -1
    // for (-1, 0) and (0, -1) but 1 for (0, 1) and (1, 0); X then settles each pair, giving that
    // same order.
    const int32_t keysA[] = {a.X * a.X + a.Y * a.Y, a.X ^ a.Y, a.X, a.Y};
    const int32_t keysB[] = {b.X * b.X + b.Y * b.Y, b.X ^ b.Y, b.X, b.Y};
    for (std::size_t i = 0; i < std::size(keysA); ++i)
        if (keysA[i] != keysB[i]) return keysA[i] < keysB[i] ? -1 : 1;
    return 0;
}

std::vector<CellOffset> GridShape::BucketToArray(const std::vector<CellOffset>& bucket) {
    return std::vector<CellOffset>(bucket.begin(), bucket.end());
}

std::vector<std::vector<CellOffset>> GridShape::BuildOffsetsByDistance(int32_t range) {
    if (range < 0 || range > MaximumRangeLimit)
        throw ArgumentOutOfRangeError("range",
                                      fmt::format("The range {} lies outside 0..{}.", range, MaximumRangeLimit));
    std::vector<std::vector<CellOffset>> buckets(static_cast<std::size_t>(range) + 1);
    const int32_t limit = range * range;
    for (int32_t y = -range; y <= range; ++y) {
        for (int32_t x = -range; x <= range; ++x) {
            const int32_t squared = x * x + y * y;
            if (squared > limit) continue;
            // Rounding up puts (1, 1), squared length 2, into ring 2 beside (2, 0). As squared is
            // at most range * range here, the root is at most range and the index stays within the
            // range + 1 buckets.
            buckets[static_cast<std::size_t>(IntegerSqrt(squared, SqrtRounding::Ceiling))].emplace_back(x, y);
        }
    }
    std::vector<std::vector<CellOffset>> rings;
    rings.reserve(buckets.size());
    for (std::vector<CellOffset>& bucket : buckets) {
        std::stable_sort(bucket.begin(), bucket.end(), &OffsetsByDistanceOrder);
        rings.push_back(BucketToArray(bucket));
    }
    return rings;
}

} // namespace Veltor
