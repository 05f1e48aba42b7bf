/*
 * Settles the label of a centred decoration once, at construction, and describes the caption's
 * settings to the type system. The base class measures the image, while the font and the two
 * numbers reach it through the configuration's overrides.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/CaptionDecoration.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> CaptionDecorationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CaptionDecoration>(context.Entity(), *this);
}

const TypeInfo& CaptionDecorationConfig::StaticType() {
    using C = CaptionDecorationConfig;
    // The image settings come with the base description, so only the caption's own fields are
    // listed here.
    static const TypeInfo& info = TypeInfo::Describe<C>("CaptionDecorationConfig")
                                      .Base<CenteredImageDecorationConfig>()
                                      .Field("Text", &C::Text)
                                      .Field("Font", &C::Font)
                                      .Field("FirstNumber", &C::FirstNumber)
                                      .Field("SecondNumber", &C::SecondNumber)
                                      .Creatable();
    return info;
}

// An absent text and an empty one are treated alike. The label is a copy, and config_ repeats the
// base's pointer so that Config can return the derived type.
CaptionDecoration::CaptionDecoration(const SimEntity& entity, const CaptionDecorationConfig& config)
    : CenteredImageDecoration(entity, config),
      label_(config.Text && !config.Text->empty() ? *config.Text : entity.DescriptorName()), config_(&config) {}

const TypeInfo& CaptionDecoration::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CaptionDecoration>("CaptionDecoration").Base<CenteredImageDecoration>();
    return info;
}

} // namespace Veltor::Common
