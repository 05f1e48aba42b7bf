/*
 * Picks the stored facing of a sprite sequence either through the classic table or by even
 * spacing, as a setting read at construction decides. The constructor settles the option and the
 * facing count, and GetFacingFrameOffset hands each angle to QuantizeFacing, which chooses between
 * the two ways.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequence.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/FacingMath.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/ClassicFacingTable.h"

#include <fmt/format.h>

#include <cstdlib>
#include <utility>

namespace Veltor::Tesk {

const Common::SequenceSetting<bool> TableFacedSequence::UseFacingTableSetting{"UseClassicFacings", false};

TableFacedSequence::TableFacedSequence(SpriteCache& cache, Common::SpriteSequenceLoader& loader, std::string image,
                                       std::string name, const TextNode& own, const TextNode& defaults)
    : SpriteSequence(cache, loader, std::move(image), std::move(name), own, defaults),
      useFacingTable_(LoadSetting(own, defaults, UseFacingTableSetting)),
      // A negative count only stores the facings in reverse order.
      storedFacings_(std::abs(LoadSetting(own, defaults, FacingsSetting))) {
    // The table has 32 thresholds, so another count would fall back to even spacing unnoticed. The
    // message asks ImageName() and Name(), as the parameters have been moved from by now.
    if (useFacingTable_ && storedFacings_ != ClassicFacingCount)
        throw ContentError(fmt::format("The image {} has the sequence {}, which uses the classic facings with {} "
                                       "facings: they need exactly {}.",
                                       ImageName(), Name(), storedFacings_, ClassicFacingCount));
}

std::unique_ptr<Common::SpriteSequence> TableFacedSequence::Create(SpriteCache& cache,
                                                                   Common::SpriteSequenceLoader& loader,
                                                                   std::string image, std::string name,
                                                                   const TextNode& own, const TextNode& defaults) {
    return std::make_unique<TableFacedSequence>(cache, loader, std::move(image), std::move(name), own, defaults);
}

// The two ways can differ for one angle: with 32 facings, angle 205 gives facing 7 by the table
// (200 is passed, 236 is not) but 6 by even steps of 32 units, 192 being nearer than 224.
int32_t TableFacedSequence::QuantizeFacing(TurnAngle facing) const {
    if (useFacingTable_) return QuantizeFacingByTable(facing.Angle(), storedFacings_);
    return Common::QuantizeFacing(facing.Angle(), storedFacings_);
}

int16_t TableFacedSequence::GetFacingFrameOffset(TurnAngle facing) const {
    return static_cast<int16_t>(QuantizeFacing(facing));
}

} // namespace Veltor::Tesk
