#pragma once

// The hover tracking that the participant icon strips share. Each draw
// refills Rects with the strip's cells; each tick, while the strip is the
// hovered widget, the entry under the pointer is looked up (the one already
// hovered is kept while the pointer stays on its cell) and the tooltip
// template is shown through the host with one argument, the strip's lookup
// of the hovered entry. When the pointer leaves every cell, or the strip,
// the tooltip is hidden again.
//
// Entries are pointers into what the strip showed at its last draw, which
// the world may have dropped since; they are only compared here. The
// lookup has the strip gather its cells afresh (Recollect) and answers the
// hovered entry only while a cell still shows it, and none once the strip
// is gone.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

namespace IconStripTooltip {
// The argument under which the tooltip template finds the lookup.
inline constexpr std::string_view LookupArgument = "getTooltipEntry";
// The pointer position when the strip is the hovered widget; none otherwise.
std::optional<Int2Pair> PointerOver(const WidgetNode& strip);
// Shows the template with the lookup (a std::function<const Entry*()>)
// under LookupArgument; the host's id. NullReferenceError when the root has
// no host of the id.
int32_t Show(const WidgetNode& strip, TooltipHostLookup& host, std::string_view hostId, const std::string& templateId,
             std::any lookup);
void Hide(TooltipHostLookup& host, int32_t id);
} // namespace IconStripTooltip

template <class Entry>
class IconStripHover {
public:
    struct Cell {
        const Entry* Item = nullptr;
        IntRect Rect;
    };

    // Refilled by every draw.
    std::vector<Cell> Rects;
    // Refills Rects from the world as it is now; set by the strip.
    std::function<void()> Recollect;

    const Entry* Hovered() const noexcept { return hovered_; }
    int32_t HoveredIndex() const noexcept { return static_cast<int32_t>(index_); }
    int32_t TooltipId() const noexcept { return tooltipId_; }

    // No tooltip without a host id.
    void Tick(const WidgetNode& strip, const std::optional<std::string>& hostId, const std::string& templateId) {
        const std::optional<Int2Pair> pointer = IconStripTooltip::PointerOver(strip);
        if (!pointer) {
            if (hovered_ != nullptr) Leave(hostId);
            return;
        }
        if (hovered_ != nullptr && index_ < Rects.size() && Rects[index_].Item == hovered_ &&
            Rects[index_].Rect.Contains(*pointer))
            return;
        for (std::size_t i = 0; i < Rects.size(); ++i) {
            if (!Rects[i].Rect.Contains(*pointer)) continue;
            index_ = i;
            hovered_ = Rects[i].Item;
            if (hostId)
                tooltipId_ = IconStripTooltip::Show(strip, host_, *hostId, templateId,
                                                    std::function<const Entry*()>(Lookup(strip)));
            return;
        }
        // Off every cell: the tooltip of the last one must not stay behind.
        if (hovered_ != nullptr || tooltipId_ != 0) Leave(hostId);
    }

private:
    auto Lookup(const WidgetNode& strip) {
        return [this, weak = strip.weak_from_this()]() -> const Entry* {
            if (weak.expired() || hovered_ == nullptr) return nullptr;
            if (Recollect) Recollect();
            for (const Cell& cell : Rects)
                if (cell.Item == hovered_) return hovered_;
            return nullptr;
        };
    }
    void Leave(const std::optional<std::string>& hostId) {
        if (hostId) IconStripTooltip::Hide(host_, tooltipId_);
        tooltipId_ = 0;
        index_ = 0;
        hovered_ = nullptr;
    }

    TooltipHostLookup host_;
    const Entry* hovered_ = nullptr;
    std::size_t index_ = 0;
    int32_t tooltipId_ = 0;
};

} // namespace Veltor::Common
