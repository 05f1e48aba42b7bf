/*
 * Spreads contamination around an impact, ring by ring. Validate fills in or checks Range and must
 * run before impacts, since without rings Impact changes nothing. DoImpact passes the target's
 * position to Impact, which walks the cells of each ring, takes a percentage from FalloffAt for
 * each cell's distance and lets AddToCell raise the level in the layer. Whether a level rose
 * travels back up the same way and decides if DoImpact notes match activity.
 */
#include "Veltor.Mods.Yarv2/Contamination/ContaminationWarhead.h"

#include "Veltor.Game/Map/AnnulusCells.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactOverlay.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationLayers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace Veltor::Yarv2 {

namespace {

// Wide enough for any product of two 32-bit differences.
__extension__ using FalloffWide = __int128;

// Compared while still wide, because the cast is only exact once the value is known to fit.
int32_t HeldToInt32(FalloffWide value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// value x percent / 100 in 64 bits, held at the int32 limits: a large
// MaxLevel or Level must not wrap into a negative cap or amount. Where the
// product fits 32 bits the result is the same.
int32_t PercentOf(int32_t value, int32_t percent) { return SaturatingCast<int32_t>(int64_t{value} * percent / 100); }

} // namespace

void ContaminationWarhead::Validate() {
    // An absent Range is derived from Spread, one ring per Falloff entry: a Spread of 1024 with
    // five entries gives 0, 1024, 2048, 3072 and 4096. The sizes then match by construction, so
    // the size check is not needed.
    if (!Range.has_value()) {
        std::vector<WorldLength> rings;
        rings.reserve(Falloff.size());
        for (std::size_t i = 0; i < Falloff.size(); ++i)
            rings.emplace_back(static_cast<int32_t>(static_cast<int64_t>(i) * Spread.Length));
        Range = std::move(rings);
        return;
    }
    const std::vector<WorldLength>& range = *Range;
    if (range.size() != 1 && range.size() != Falloff.size())
        throw ContentError(fmt::format("A contamination warhead has {} Range entries for {} Falloff entries; it needs "
                                       "one, or one per Falloff entry.",
                                       range.size(), Falloff.size()));
    // Equal neighbours are allowed. FalloffAt relies on the ascending order when it looks for the
    // first ring beyond a distance. Writing i + 1 < size keeps an empty list from wrapping the
    // unsigned size.
    for (std::size_t i = 0; i + 1 < range.size(); ++i)
        if (range[i].Length > range[i + 1].Length)
            throw ContentError(fmt::format("The Range of a contamination warhead decreases from {} to {} at entry {}.",
                                           range[i].Length, range[i + 1].Length, i + 1));
}

void ContaminationWarhead::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Only the layer name is checked here; the rings are left to Validate, which is a separate
    // call.
    CheckContaminationLayerName(rules, LayerName, owner.Name);
}

// Rounds to the nearest whole multiple of 1024, with halves going to the even one: 1536 is 1.5 and
// gives 2, 2560 is 2.5 and also gives 2. The mask leaves a rest of 0 to 1023 for negative ranges
// too, so -300 splits into -1 and 724 and gives 0.
int32_t ContaminationWarhead::RingRadius(int32_t range) noexcept {
    const int32_t whole = range >> 10; // toward minus infinity
    const int32_t rest = range & 1023;
    if (rest > 512 || (rest == 512 && (whole & 1) != 0)) return whole + 1;
    return whole;
}

void ContaminationWarhead::DoImpact(const CommandTarget& target, const ImpactArgs& args) {
    // Tested before the firer, so an impact without a target ends quietly even when the firer is
    // null.
    if (target.Kind() == TargetKind::None) return;
    if (args.firer == nullptr) throw NullReferenceError("The impact has no firer.");
    if (Impact(target.CenterPosition(), args.firer->World()))
        Common::MatchActivity::Note(*args.firer, Common::MatchActivity::Contamination);
}

bool ContaminationWarhead::Impact(Int3Position position, SimulationWorld& world) const {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("A contamination warhead needs the world's map.");
    const std::vector<WorldLength> rings = Range.value_or(std::vector<WorldLength>{});
    if (SimEntity* worldEntity = world.WorldEntity()) {
        const auto* display = worldEntity->GetOrDefault<Common::CombatGeometrySwitch>();
        auto* overlay = worldEntity->GetOrDefault<Common::ImpactOverlay>();
        // The overlay is only for display and has no effect on the levels; a world without either
        // component skips it.
        if (display != nullptr && display->ShowsCombatGeometry() && overlay != nullptr) {
            std::vector<int32_t> radii;
            radii.reserve(rings.size());
            for (WorldLength ring : rings)
                radii.push_back(static_cast<int32_t>(std::clamp<int64_t>(int64_t{ring.Length} * 1024,
                                                                         std::numeric_limits<int32_t>::min(),
                                                                         std::numeric_limits<int32_t>::max())));
            overlay->AddImpact(position, radii, OverlayColour);
        }
    }
    const PackedCell centre = map->CellOfPosition(position);
    bool rose = false;
    const int32_t widest = map->Shape().MaximumRange();
    for (std::size_t i = 0; i < rings.size(); ++i) {
        // A negative ring holds no cell, and cells past the grid's ring
        // table lie off any map it serves.
        const int32_t radius = RingRadius(rings[i].Length);
        if (radius < 0) continue;
        CellContaminationLayer* layer = FindContaminationLayer(world, LayerName);
        if (layer == nullptr) continue;
        // The cap follows the ring being walked, while the amount follows the cell's own distance.
        // A ring without a Falloff entry gets 0.
        const int32_t ringFalloff = i < Falloff.size() ? Falloff[i] : 0;
        for (PackedCell cell : map->CellsInRange(centre, std::min(radius, widest), false)) {
            // Measured from the exact point of impact, not from the centre of its cell, so an
            // off-centre hit gives cells of the same ring different amounts.
            const int32_t distance = (position - map->CellCentre(cell)).Length();
            if (AddToCell(cell, FalloffAt(distance), ringFalloff, *layer)) rose = true;
        }
    }
    return rose;
}

// Interpolates linearly between the two rings around the distance. With rings at 1024 and 2048 and
// percentages 80 and 60, a distance of 1536 gives 80 + (-20 * 512 / 1024) = 70. Fewer than two
// rings leave nothing to interpolate between and give 0.
int32_t ContaminationWarhead::FalloffAt(int32_t distance) const {
    if (!Range.has_value() || Range->size() < 2) return 0;
    const std::vector<WorldLength>& range = *Range;
    // Starts at 1 so that a lower neighbour always exists. A distance below the first ring extends
    // the first segment: rings 1024 and 2048 with 100 and 80 percent give 110 at 512.
    std::size_t upper = 1;
    while (upper < range.size() && range[upper].Length <= distance) ++upper;
    // The outermost ring is exclusive: a distance equal to its length already gives 0.
    if (upper == range.size()) return 0;
    // Validate keeps both lists equally long once there are two or more rings, so this guards a
    // warhead that was not checked.
    if (upper >= Falloff.size())
        throw IndexOutOfRangeError(
            fmt::format("A contamination warhead has {} Falloff entries for {} rings.", Falloff.size(), range.size()));
    const int64_t dl = range[upper - 1].Length;
    const int64_t du = range[upper].Length;
    const int64_t pl = Falloff[upper - 1];
    const int64_t pu = Falloff[upper];
    // Happens only when the first two rings are equal and lie beyond the distance, as with 1024,
    // 1024 and a distance of 500; the division below would then be by zero.
    if (du == dl) return Falloff[upper - 1];
    // Wide, so that the product cannot overflow: the same result as in 32
    // bits wherever those do not wrap. Between two rings it lies between
    // their percentages; only the extension below the first ring can leave
    // the int32 range, and is held at its limits.
    const FalloffWide step = FalloffWide{pu - pl} * (int64_t{distance} - dl) / (du - dl);
    return HeldToInt32(FalloffWide{pl} + step);
}

bool ContaminationWarhead::AddToCell(PackedCell cell, int32_t falloff, int32_t ringFalloff,
                                     CellContaminationLayer& layer) const {
    // With a MaxLevel of 500 and a ring falloff of 60 the cap is 300. A Level of 200 at 70 percent
    // adds 140, so a cell at 250 ends at 300 with the scaled cap and at 390 without it.
    const int32_t cap = ScaleCapByFalloff ? PercentOf(MaxLevel, ringFalloff) : MaxLevel;
    const int32_t amount = PercentOf(Level, falloff);
    return layer.AddLevel(cell, amount, cap);
}

const TypeInfo& ContaminationWarhead::StaticType() {
    using C = ContaminationWarhead;
    static const TypeInfo& info = TypeInfo::Describe<C>("ContaminationWarhead")
                                      .Base<WarheadDefinition>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("Falloff", &C::Falloff)
                                      .Field("LayerName", &C::LayerName)
                                      .Field("Range", &C::Range)
                                      .Field("Spread", &C::Spread)
                                      .Field("ScaleCapByFalloff", &C::ScaleCapByFalloff)
                                      .Field("Level", &C::Level)
                                      .Field("MaxLevel", &C::MaxLevel)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
