#pragma once

// Yields the isometric selection brackets of an entity, from the outline
// of its decoration bounds in the component's colour.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <functional>
#include <vector>

namespace Veltor::Common {

class IsometricBracketsProducer final : public DrawItemProducer {
public:
    // The outline is asked for when the walk reaches it.
    IsometricBracketsProducer(std::function<std::vector<Int2Pair>()> outline, Int3Position centre, ArgbColor colour)
        : outline_(std::move(outline)), centre_(centre), colour_(colour) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<IsometricBracketsProducer>(outline_, centre_, colour_);
    }
    RenderablePtr Produce(int32_t step) override;

private:
    std::function<std::vector<Int2Pair>()> outline_;
    Int3Position centre_;
    ArgbColor colour_;
};

} // namespace Veltor::Common
