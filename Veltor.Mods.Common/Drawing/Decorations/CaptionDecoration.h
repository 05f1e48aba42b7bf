#pragma once

// A centred decoration that shows a label: the configured text, or the name
// of the entity's kind, as written in the rules, when the text is empty.

#include "Veltor.Mods.Common/Drawing/Decorations/CenteredImageDecoration.h"

#include <optional>
#include <string>

namespace Veltor::Common {

class CaptionDecorationConfig final : public CenteredImageDecorationConfig {
public:
    std::optional<std::string> Text;
    std::string Font = "small";
    int32_t FirstNumber = 10;
    int32_t SecondNumber = 0;

    std::string DecorationName() const override { return Font; }
    int32_t DecorationFirstNumber() const override { return FirstNumber; }
    int32_t DecorationSecondNumber() const override { return SecondNumber; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class CaptionDecoration final : public CenteredImageDecoration {
public:
    CaptionDecoration(const SimEntity& entity, const CaptionDecorationConfig& config);

    const CaptionDecorationConfig& Config() const noexcept { return *config_; }
    // Fixed when the decoration is made.
    std::string Text() const override { return label_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string label_;
    const CaptionDecorationConfig* config_;
};

} // namespace Veltor::Common
