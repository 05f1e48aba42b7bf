#pragma once

// The developer overlay of the performance history: one line per series of
// the performance registry over its last hundred samples, newest at the
// right edge, with a legend of coloured marks and names at the top left. A
// value of 100 reaches the top of a graph whose height is a multiple of 100;
// nothing is clipped.

#include "Veltor.Game/Services/WidgetNode.h"

#include <memory>
#include <string_view>

namespace Veltor {
class PerfSeriesRegistry;
}

namespace Veltor::Common {

class PerformanceGraphControl final : public WidgetNode {
public:
    static constexpr std::string_view FontName = "Tiny";

    // The registry to show; null shows the engine's shared one.
    explicit PerformanceGraphControl(const PerfSeriesRegistry* registry = nullptr) : registry_(registry) {}
    PerformanceGraphControl(const PerformanceGraphControl& source) = default;

    // KeyNotFoundError when there are series and the font table lacks
    // FontName.
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PerfSeriesRegistry* registry_;
};

} // namespace Veltor::Common
