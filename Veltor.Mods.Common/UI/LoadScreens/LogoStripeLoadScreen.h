#pragma once

// A stripe across the middle of the window, the content's logo in the
// centre and a loading message in the bottom-right corner. The sheet holds
// the logo at (0, 0, 256, 256) and the stripe's tile at (258, 0, 253, 256)
// in 1x units. The messages are the localised MessagesKey text split at its
// commas; each redraw shows one of them, drawn from the process's own
// generator (never the match's, which peers share).

#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/UI/LoadScreens/SheetLoadScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class MtRandom;
}

namespace Veltor::Common {

class LogoStripeLoadScreen final : public SheetLoadScreen {
public:
    static constexpr std::string_view MessagesKey = "loading-messages";
    static constexpr std::string_view MessageFont = "Bold";
    static constexpr int32_t MessageMargin = 20;
    static constexpr IntRect LogoRect{0, 0, 256, 256};
    static constexpr IntRect StripeRect{258, 0, 253, 256};

    LogoStripeLoadScreen();
    ~LogoStripeLoadScreen() override;

    std::vector<std::string> Messages;

    const IntRect& StripeBounds() const noexcept { return stripeBounds_; }
    Float2Vector LogoPosition() const noexcept { return logoPosition_; }
    // The generator the messages are drawn with (the process's by default);
    // it must outlive the screen.
    void SetRandom(MtRandom& random) noexcept { random_ = &random; }

    // The pieces of a comma-separated text, trimmed, empty ones included.
    static std::vector<std::string> SplitMessages(std::string_view text);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void InitCore(const Settings& settings) override;
    void DisplayInner(QuadBatchRenderer& renderer, const std::shared_ptr<Sheet>& sheet, int32_t density) override;

private:
    std::unique_ptr<SpriteFrame> stripe_;
    std::unique_ptr<SpriteFrame> logo_;
    std::shared_ptr<Sheet> lastSheet_;
    IntRect stripeBounds_;
    Float2Vector logoPosition_;
    int32_t lastDensity_ = 0;
    std::optional<Int2Pair> lastWindowSize_;
    MtRandom* random_;
};

} // namespace Veltor::Common
