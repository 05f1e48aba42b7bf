#pragma once

// Yields up to three texts over an entity while its label component is
// switched on: the component's text above the centre (the centre less the
// component's offset), the name of the entity's first unfinished action at
// the centre, and, when the owner is allowed to see details and the
// component has an entry for the entity, that entry's two values below
// (the centre plus the offset). All three take the owner's colour, read
// once when the first text is built.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

class ColourLookup;
class TextFace;

class EntityLabelSource {
public:
    virtual ~EntityLabelSource() = default;
    virtual bool LabelShown() const = 0;
    virtual std::string LabelText() const = 0;
    virtual Int3Offset LabelOffset() const = 0;
    virtual Int3Position Centre() const = 0;
    virtual ArgbColor OwnerColour() const = 0;
    // The name of the first action of the chain that has not finished.
    virtual std::optional<std::string> UnfinishedActionName() const = 0;
    virtual bool OwnerSeesDetails() const = 0;
    virtual std::optional<std::pair<std::string, std::string>> DetailEntry() const = 0;

protected:
    EntityLabelSource() = default;
    EntityLabelSource(const EntityLabelSource&) = default;
    EntityLabelSource& operator=(const EntityLabelSource&) = default;
};

class EntityLabelProducer final : public DrawItemProducer {
public:
    // The source, font and colours must outlive the walk.
    EntityLabelProducer(const EntityLabelSource& source, const TextFace* font, const ColourLookup& colours) noexcept
        : source_(&source), font_(font), colours_(&colours) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<EntityLabelProducer>(*source_, font_, *colours_);
    }
    RenderablePtr Produce(int32_t step) override;

private:
    RenderablePtr Text(Int3Position at, std::string text) const;

    const EntityLabelSource* source_;
    const TextFace* font_;
    const ColourLookup* colours_;
    // 0: the label, 1: the action, 2: the details, 3: done.
    int32_t phase_ = 0;
    ArgbColor colour_;
};

} // namespace Veltor::Common
