#pragma once

// The tooltip of what the pointer is over in the world view: an entity, the
// frozen image of one, or a plain text. It shows the name the entity's
// tooltip gives for the viewer's relation to the owner, an owner line (the
// owner's flag, name and colour) when the tooltip asks for one and the
// owner is not hidden, and the lines of the entity's extra tooltip sources
// that the viewer may read. It is laid out again before every draw of the
// host: the name and the extra lines set the width, the owner line chooses
// between the two heights the layout gives, and the extra lines add theirs.
//
// A missing child (labels, flag, the two height controls) is the widget's
// lookup error, a font the font table lacks its KeyNotFoundError.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class TooltipHostControl;
class WorldViewportControl;

class WorldTooltipPanel final : public WidgetLogic {
public:
    static constexpr std::string_view NameLabelId = "NAME";
    static constexpr std::string_view OwnerLabelId = "OWNER";
    static constexpr std::string_view ExtraLabelId = "EXTRA";
    static constexpr std::string_view FlagImageId = "FLAG";
    // Layout controls whose heights are the tooltip's with and without the
    // owner line.
    static constexpr std::string_view TallHeightId = "HEIGHT_WITH_OWNER";
    static constexpr std::string_view ShortHeightId = "HEIGHT_WITHOUT_OWNER";
    static constexpr std::string_view FlagCollection = "flags";
    static constexpr std::string_view ExtraSeparator = "\n";
    static constexpr uint32_t DefaultOwnerColour = 0xFFFFFFFFu;

    // The hover source is held weakly: a tooltip that outlives its view
    // shows nothing. The world names the viewer.
    WorldTooltipPanel(WidgetNode& widget, TooltipHostControl& host, SimulationWorld& world,
                      WorldViewportControl& hover);
    ~WorldTooltipPanel() override;
    static std::unique_ptr<WorldTooltipPanel> Create(WidgetNode& widget, TooltipHostControl& host,
                                                     SimulationWorld* const& world, WorldViewportControl* const& hover);

    // The pass the host runs before each draw.
    void Update();

    const std::string& NameText() const;
    const std::string& ExtraText() const;
    const std::string& OwnerName() const;
    const std::string& FlagImageName() const;
    bool ShowOwner() const;
    ArgbColor OwnerColour() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
