#pragma once

// The world component of a SettingPaletteConfig. The setting's change
// handler only stores the wanted colour; the render tick compares it with
// the colour the palette was built in and builds again only when they
// differ, so an unchanged setting costs one comparison a frame.

#include "Veltor.Game/Presentation/PaletteProviders.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <atomic>
#include <cstdint>

namespace Veltor::Common {

class PaletteColourSetting;
class SettingPaletteConfig;

class SettingColourPalette final : public Object, public PaletteProvider, public RenderTickingComponent {
public:
    // Both must outlive the component; the wanted colour starts as the
    // setting's.
    SettingColourPalette(const SettingPaletteConfig& config, PaletteColourSetting& setting);
    ~SettingColourPalette() override;
    SettingColourPalette(const SettingColourPalette&) = delete;
    SettingColourPalette& operator=(const SettingColourPalette&) = delete;

    ArgbColor WantedColour() const noexcept { return ArgbColor(wanted_.load(std::memory_order_acquire)); }
    ArgbColor CurrentColour() const noexcept { return current_; }
    // How many times the palette was built.
    int32_t Builds() const noexcept { return builds_; }

    void FillPalettes(WorldRenderer& renderer) override;
    // Nothing for a view that is no world presenter.
    void RenderTick(WorldDrawView& view, SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SettingPaletteConfig* config_;
    PaletteColourSetting* setting_;
    EventHandlerId handler_ = 0;
    std::atomic<uint32_t> wanted_;
    ArgbColor current_;
    bool built_ = false;
    int32_t builds_ = 0;
};

} // namespace Veltor::Common
