#pragma once

// A sprite sequence of the first game: an ordinary sequence whose facings
// may instead be picked through the classic 32-facing table, as the
// game's unevenly spaced artwork needs. The option is a setting of the
// sequence entry (or the image's defaults):
//
//     harv:
//         idle:
//             Facings: 32
//             UseClassicFacings: true

#include "Veltor.Mods.Common/Loaders/SpriteSequence.h"

#include <memory>
#include <string>

namespace Veltor::Tesk {

class TableFacedSequence : public Common::SpriteSequence {
public:
    static const Common::SequenceSetting<bool> UseFacingTableSetting;

    // The base sequence's settings and errors; ContentError naming the
    // image and the sequence when the option is on without 32 facings.
    TableFacedSequence(SpriteCache& cache, Common::SpriteSequenceLoader& loader, std::string image, std::string name,
                       const TextNode& own, const TextNode& defaults);

    static std::unique_ptr<Common::SpriteSequence> Create(SpriteCache& cache, Common::SpriteSequenceLoader& loader,
                                                          std::string image, std::string name, const TextNode& own,
                                                          const TextNode& defaults);

    bool UseFacingTable() const noexcept { return useFacingTable_; }
    // The stored facing for the angle: through the classic table with the
    // option, else the nearest of the evenly spaced facings.
    int32_t QuantizeFacing(TurnAngle facing) const;
    int16_t GetFacingFrameOffset(TurnAngle facing) const override;

private:
    bool useFacingTable_ = false;
    int32_t storedFacings_ = 1;
};

} // namespace Veltor::Tesk
