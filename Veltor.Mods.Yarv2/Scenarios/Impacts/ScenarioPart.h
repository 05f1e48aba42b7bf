#pragma once

// One effect a weapon impact must leave in the trace: the sprite image (its
// kind), the sprite sequence (its value), the tick after the detonation at
// which it appears, and the sounds expected with it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ScenarioPart {
public:
    // The kind of an effect that comes alone, and of one that comes with a
    // sound (the image names of the two explosion sheets).
    static constexpr std::string_view PlainKind = "explosion";
    static constexpr std::string_view ExpectingKind = "blast";

    // A part given no sounds shares the one empty list of every such part.
    ScenarioPart(std::string kind, std::string value, int32_t tickOffset, std::vector<std::string> expectedTexts = {})
        : kind_(std::move(kind)), value_(std::move(value)), tickOffset_(tickOffset),
          expectedTexts_(expectedTexts.empty()
                             ? NoTexts()
                             : std::make_shared<const std::vector<std::string>>(std::move(expectedTexts))) {}

    const std::string& Kind() const noexcept { return kind_; }
    const std::string& Value() const noexcept { return value_; }
    int32_t TickOffset() const noexcept { return tickOffset_; }
    // The sounds expected with the effect; empty for the plain kind.
    const std::vector<std::string>& ExpectedTexts() const noexcept { return *expectedTexts_; }

private:
    static const std::shared_ptr<const std::vector<std::string>>& NoTexts() {
        static const auto none = std::make_shared<const std::vector<std::string>>();
        return none;
    }

    std::string kind_;
    std::string value_;
    int32_t tickOffset_;
    std::shared_ptr<const std::vector<std::string>> expectedTexts_;
};

} // namespace Veltor::Yarv2
