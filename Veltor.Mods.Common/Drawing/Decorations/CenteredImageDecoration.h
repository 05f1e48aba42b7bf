#pragma once

// The base of decorations drawn centred over their entity on the screen:
// the configuration names the image (a sequence of a sprite image) whose
// first frame gives the decoration its size, and the decoration keeps the
// offsets that centre it (minus half the width, minus half the height).
// Derived decorations give the text drawn with it and, through their
// configuration, a name and two numbers that say how it is drawn.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class CenteredImageDecorationConfig : public ComponentConfig {
public:
    std::string Image;
    // Measured instead of Image when set.
    std::string SecondImage;
    std::string Sequence = "idle";

    // The image that is measured.
    const std::string& MeasuredImage() const noexcept { return SecondImage.empty() ? Image : SecondImage; }

    // How the decoration is drawn: a name and two numbers; nothing special
    // by default.
    virtual std::string DecorationName() const { return {}; }
    virtual int32_t DecorationFirstNumber() const { return 0; }
    virtual int32_t DecorationSecondNumber() const { return 0; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    CenteredImageDecorationConfig() = default;
};

class CenteredImageDecoration : public Object {
public:
    const CenteredImageDecorationConfig& DecorationConfig() const noexcept { return *config_; }
    // The measured image's size; (0, 0) when the world shows no sprites or
    // the image has no such sequence.
    Int2Pair Size() const noexcept { return size_; }
    // (-width / 2, -height / 2), truncated.
    Int2Pair CentringOffset() const noexcept { return {-size_.X / 2, -size_.Y / 2}; }
    // The text drawn with the decoration.
    virtual std::string Text() const { return {}; }

    // The image's rectangle on the screen, centred on the entity.
    IntRect ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Measures the configured image in the entity's world.
    CenteredImageDecoration(const SimEntity& entity, const CenteredImageDecorationConfig& config);

private:
    const CenteredImageDecorationConfig* config_;
    Int2Pair size_;
};

} // namespace Veltor::Common
