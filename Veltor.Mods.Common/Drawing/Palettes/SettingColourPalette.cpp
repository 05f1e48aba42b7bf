/*
 * Keeps a palette in step with a colour setting. A change of the setting is passed through an
 * atomic, and the render tick picks it up and calls FillPalettes, which also serves the first
 * build.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/SettingColourPalette.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteColourSetting.h"
#include "Veltor.Mods.Common/Drawing/Palettes/SettingPaletteConfig.h"

namespace Veltor::Common {

SettingColourPalette::SettingColourPalette(const SettingPaletteConfig& config, PaletteColourSetting& setting)
    : config_(&config), setting_(&setting), wanted_(setting.Value().Argb), current_(setting.Value()) {
    handler_ =
        setting.Changed().Add([this](ArgbColor colour) { wanted_.store(colour.Argb, std::memory_order_release); });
}

// The handler captures this, so it must be removed before the object goes away.
SettingColourPalette::~SettingColourPalette() { setting_->Changed().Remove(handler_); }

void SettingColourPalette::FillPalettes(WorldRenderer& renderer) {
    // The wanted colour is read once and recorded before building. A change that arrives during
    // Apply leaves the two colours different, and the next tick builds again.
    current_ = WantedColour();
    // built_ is still false on the first call and true afterwards, which tells Apply whether to
    // register or replace.
    config_->Apply(renderer, current_, built_);
    built_ = true;
    ++builds_;
}

void SettingColourPalette::RenderTick(WorldDrawView& view, SimEntity&) {
    // A setting changed and changed back between two ticks causes no build.
    if (WantedColour() == current_) return;
    auto* renderer = dynamic_cast<WorldRenderer*>(&view);
    if (renderer == nullptr) return;
    FillPalettes(*renderer);
}

const TypeInfo& SettingColourPalette::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SettingColourPalette>("SettingColourPalette")
                                      .Interface<PaletteProvider>()
                                      .Interface<RenderTickingComponent>();
    return info;
}

} // namespace Veltor::Common
