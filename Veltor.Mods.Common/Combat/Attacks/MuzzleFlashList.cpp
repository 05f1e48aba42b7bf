/*
 * Plays short animations that remove themselves from the list when their sequence ends. Add fixes
 * the place and direction of a flash, Tick advances it, and Renderables draws those still playing.
 */
#include "Veltor.Mods.Common/Combat/Attacks/MuzzleFlashList.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/SpriteImageSource.h"

#include <algorithm>

namespace Veltor::Common {

// Defined here, where SpriteAnimation is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
MuzzleFlashList::Flash::~Flash() = default;

std::string MuzzleFlashList::PassengerImage(const SimEntity& passenger, SpriteImageSource* sprites) {
    if (sprites != nullptr) return sprites->ImageName(passenger);
    // Without sprites or a descriptor the name is empty, and Add then shows nothing.
    const EntityDescriptor* descriptor = passenger.Descriptor();
    return descriptor != nullptr ? descriptor->Name() : std::string();
}

void MuzzleFlashList::Add(const SimulationWorld& world, const std::string& image, const std::string& sequence,
                          Int3Position at, TurnAngle yaw) {
    const SequenceCache* sequences = ShownSequences(world);
    if (sequences == nullptr || image.empty()) return; // nothing is shown
    auto flash = std::make_shared<Flash>();
    // The yaw is captured by value, so the flash keeps its direction when the shooter turns
    // afterwards.
    flash->Animation = std::make_unique<SpriteAnimation>(*world.Map(), *sequences, image, [yaw] { return yaw; });
    flash->Position = at;
    Flash* raw = flash.get();
    // The callback holds this list's address, so the list must not move while flashes play. It
    // holds the flash as a raw pointer, since a shared one would make the flash own itself.
    flash->Animation->PlayThen(sequence, [this, raw] {
        std::erase_if(flashes_, [raw](const std::shared_ptr<Flash>& f) { return f.get() == raw; });
    });
    flashes_.push_back(std::move(flash));
}

void MuzzleFlashList::Tick() {
    // A flash removes itself when it ends; the copy keeps it alive meanwhile.
    const std::vector<std::shared_ptr<Flash>> flashes = flashes_;
    for (const std::shared_ptr<Flash>& flash : flashes) flash->Animation->Tick();
}

RenderableList MuzzleFlashList::Renderables(const WorldDrawView& view, std::string_view paletteName) const {
    RenderableList result;
    if (flashes_.empty()) return result;
    // Looked up once and shared by all flashes of this call.
    const std::optional<PaletteReference> palette = EffectPalette(view, paletteName);
    for (const std::shared_ptr<Flash>& flash : flashes_)
        for (SpriteDrawItem& item : flash->Animation->Render(flash->Position, palette))
            result.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    return result;
}

} // namespace Veltor::Common
