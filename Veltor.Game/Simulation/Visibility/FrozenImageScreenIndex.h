#pragma once

// Where frozen images are indexed by their bounds on the world's pixel
// plane, per viewing participant: the world presenter's entity index. A
// participant's frozen-image layer reports its images there while a
// presenter shows the world.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <memory>
#include <vector>

namespace Veltor {

class FrozenImage;
class ParticipantObject;

class FrozenImageScreenIndex {
public:
    virtual ~FrozenImageScreenIndex() = default;
    virtual void AddFrozenImage(ParticipantObject& viewer, std::shared_ptr<FrozenImage> image) = 0;
    virtual void RemoveFrozenImage(ParticipantObject& viewer, const std::shared_ptr<FrozenImage>& image) = 0;
    // The viewer's valid images whose render rectangle meets the box the
    // corners span.
    virtual std::vector<FrozenImage*> ScreenImagesInBox(const ParticipantObject* viewer, Int2Pair a,
                                                        Int2Pair b) const = 0;

protected:
    FrozenImageScreenIndex() = default;
    FrozenImageScreenIndex(const FrozenImageScreenIndex&) = default;
    FrozenImageScreenIndex& operator=(const FrozenImageScreenIndex&) = default;
};

} // namespace Veltor
