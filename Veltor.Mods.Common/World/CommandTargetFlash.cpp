/*
 * Turns a command given on a target into visible feedback. ShowFor asks the configuration for a
 * marker sequence first and hands a match to the stored spawner; without one it picks a flash or
 * ground animation by the target's kind. Markers, ground animations and entity flashes are queued
 * as frame-end tasks that add effects to the world, while a frozen image is flashed directly
 * during the call. The configuration is held by pointer, also inside queued tasks, so it has to
 * live until those have run.
 */
#include "Veltor.Mods.Common/World/CommandTargetFlash.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Effects/DelayedEffect.h"
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <memory>

namespace Veltor::Common {

namespace {

// A one-shot animation at the position, made in a frame-end task. Empty
// names show nothing; a world without shown sequences (a server) makes
// nothing.
void QueueOneShot(SimulationWorld& world, Int3Position position, std::string image, std::string sequence,
                  std::string palette) {
    // The strings are moved into the task because it runs after this call has returned, when the
    // caller's strings may be gone.
    world.AddFrameEndTask([position, image = std::move(image), sequence = std::move(sequence),
                           palette = std::move(palette)](SimulationWorld& w) {
        if (image.empty() || sequence.empty()) return;
        const SequenceCache* sequences = ShownSequences(w);
        if (sequences == nullptr) return;
        w.AddEffect(std::make_unique<DelayedEffect>(position, w, *sequences, image, sequence, palette));
    });
}

} // namespace

CommandTargetFlash::CommandTargetFlash(const CommandTargetFlashConfig& config)
    : CommandTargetFlash(config, &CommandTargetFlash::SpawnMarkerEffect) {}

// The spawner is tested as a member, after the move, since the parameter no longer holds the
// function by then. An empty one is refused here so that ShowFor can call it without a test.
CommandTargetFlash::CommandTargetFlash(const CommandTargetFlashConfig& config, MarkerSpawner spawnMarker)
    : config_(&config), spawnMarker_(std::move(spawnMarker)) {
    if (!spawnMarker_) throw ArgumentNullError("spawnMarker");
}

void CommandTargetFlash::SpawnMarkerEffect(SimulationWorld& world, Int3Position position, const std::string& image,
                                           const std::string& sequence, const std::string& palette) {
    QueueOneShot(world, position, image, sequence, palette);
}

bool CommandTargetFlash::ShowFor(SimulationWorld& world, std::string_view command, const CommandTarget& given) const {
    const CommandTarget target = given;
    const TargetKind kind = target.Kind();
    // A marker replaces the flash entirely: with a sequence found, the kind is not looked at
    // again. The numbers passed are the ones MarkerSequenceFor accepts as 1 to 3, so a target of
    // no kind falls through to the final false.
    if (std::optional<std::string> sequence = config_->MarkerSequenceFor(command, static_cast<uint8_t>(kind))) {
        spawnMarker_(world, target.CenterPosition(), config_->MarkerImage, *sequence, config_->MarkerPalette);
        return true;
    }
    const bool overlay = config_->FlashMode == 0;
    switch (kind) {
    case TargetKind::Entity: {
        // The task holds the entity and checks it is still there when it runs.
        std::shared_ptr<SimEntity> entity = target.TargetEntity();
        world.AddFrameEndTask([config = config_, entity = std::move(entity), overlay](SimulationWorld& w) {
            // Between the command and the end of the frame the entity may have left the world or
            // been disposed; the shared pointer keeps the object readable for this test. ShowFor
            // has already returned true by then, even if nothing appears.
            if (!entity->InWorld() || entity->Disposed()) return;
            std::unique_ptr<FlashEntityEffect> flash;
            if (overlay)
                flash = std::make_unique<FlashEntityEffect>(entity, config->FlashColour, config->FlashCount,
                                                            config->FlashInterval, 0, config->FlashAlpha);
            else {
                const std::array<float, 3> tint = config->TintValues();
                flash = std::make_unique<FlashEntityEffect>(entity, config->FlashCount, config->FlashInterval, 0,
                                                            tint[0], tint[1], tint[2]);
            }
            w.AddEffect(std::move(flash));
        });
        return true;
    }
    case TargetKind::Terrain:
        QueueOneShot(world, target.CenterPosition(), config_->GroundImage, config_->GroundSequence,
                     config_->GroundPalette);
        return true;
    case TargetKind::FrozenImage: {
        // Used only within this call, so unlike the entity case nothing has to be held for later.
        FrozenImage& image = *target.TargetFrozenImage();
        if (overlay)
            image.Flash(config_->FlashColour, config_->FlashAlpha);
        else
            image.Flash(config_->TintValues());
        return true;
    }
    case TargetKind::None: break;
    }
    return false;
}

const TypeInfo& CommandTargetFlash::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CommandTargetFlash>("CommandTargetFlash");
    return info;
}

} // namespace Veltor::Common
