/*
 * Splits the configured colour once, on construction, into an RGB tint and an alpha, then weaves
 * tinted copies into each list of renderables it is given. ModifyRenderables changes no member, so
 * both values stay fixed for the component's life.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/RenderableTint.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> RenderableTintConfig::Create(EntityInitContext&) const {
    return std::make_unique<RenderableTint>(this);
}

const TypeInfo& RenderableTintConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RenderableTintConfig>("RenderableTintConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("TintColor", &RenderableTintConfig::TintColor)
                                      .Creatable();
    return info;
}

RenderableTint::RenderableTint(const RenderableTintConfig* config) : ConditionalComponentOf(config) {
    // The cast keeps the bits of the signed value: the default 0x80800000 gives alpha and red of
    // 128 / 255, about 0.5, and green and blue of 0.
    const ArgbColor colour(static_cast<uint32_t>(config->TintColor));
    tintRgb_ = Float3Vector(colour.R() / 255.0f, colour.G() / 255.0f, colour.B() / 255.0f);
    tintAlpha_ = colour.A() / 255.0f;
}

RenderableList RenderableTint::ModifyRenderables(const SimEntity&, const WorldDrawView&,
                                                 RenderableList renderables) const {
    if (IsDisabled()) return renderables;
    RenderableList result;
    result.reserve(renderables.size() * 2);
    for (RenderablePtr& renderable : renderables) {
        const auto* tintable = dynamic_cast<const TintableRenderable*>(renderable.get());
        RenderablePtr copy;
        if (tintable != nullptr && !tintable->IgnoresFlash()) {
            // Flags already set are kept: 1 becomes 3. The result is cast again because copy is a
            // plain RenderablePtr; a copy that is no longer tintable goes in without the alpha.
            copy = tintable->WithTint(tintRgb_, tintable->TintFlags() | TintMode);
            if (const auto* tinted = dynamic_cast<const TintableRenderable*>(copy.get()))
                copy = tinted->WithAlpha(tintAlpha_);
        }
        // The original goes in first, so the list keeps its order with each copy right behind its
        // source.
        result.push_back(std::move(renderable));
        if (copy != nullptr) result.push_back(std::move(copy));
    }
    return result;
}

const TypeInfo& RenderableTint::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RenderableTint>("RenderableTint").Base<ConditionalComponent>().Interface<RenderModifier>();
    return info;
}

} // namespace Veltor::Common
