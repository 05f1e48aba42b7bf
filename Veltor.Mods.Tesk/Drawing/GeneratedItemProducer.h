#pragma once

// A producer over a lazy sequence of draw items: each walk makes the
// sequence afresh from the source and steps it one item at a time, so the
// items reflect the world as it is when they are drawn. Letting go of the
// walk part-way drops the sequence and whatever it holds.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include <functional>
#include <memory>
#include <optional>

namespace Veltor::Tesk {

class GeneratedItemProducer final : public Common::DrawItemProducer {
public:
    using Source = std::function<Generator<RenderablePtr>()>;

    // ArgumentNullError for an empty source.
    explicit GeneratedItemProducer(Source source);

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override;
    void ReleaseInner() noexcept override;
    RenderablePtr Produce(int32_t step) override;

private:
    Source source_;
    std::optional<Generator<RenderablePtr>> items_;
    std::optional<Generator<RenderablePtr>::Iterator> at_;
};

} // namespace Veltor::Tesk
