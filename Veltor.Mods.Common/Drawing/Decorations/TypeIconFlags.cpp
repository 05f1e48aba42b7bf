/*
 * Ties entries of the local participant's registry to one flag per entity kind. Created takes the
 * icon; WorldLoaded registers a watch per matching source under a key built from Name and the
 * kind's name. The registry calls back with that key, and SetFlag turns it back into a kind. Flags
 * are stored by descriptor address, so IsFlagged must be given the same descriptor objects that
 * the world's lookup returns, not copies.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/TypeIconFlags.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Decorations/TypeIconFlagSource.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Only configs on the "world" descriptor are compared, and without that descriptor nothing is
// checked. The address test skips this config itself. Two configs that both lack a Name compare
// equal, so they are refused as well and reported as "(none)".
void TypeIconFlagsConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    const EntityDescriptor* world = rules.Descriptors().TryGetValue("world");
    if (world == nullptr) return;
    for (const TypeIconFlagsConfig* other : world->Configs().All<TypeIconFlagsConfig>())
        if (other != this && other->Name == Name)
            throw ContentError(
                fmt::format("The type icon flags name {} is given to more than one icon.", Name.value_or("(none)")));
}

std::unique_ptr<Object> TypeIconFlagsConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TypeIconFlags>(context.Entity(), *this);
}

const TypeInfo& TypeIconFlagsConfig::StaticType() {
    using C = TypeIconFlagsConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TypeIconFlagsConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("Name", &C::Name)
                                      .Field("Image", &C::Image)
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Creatable();
    return info;
}

// The prefix is fixed here: Name "radar" gives "radar:", no Name gives ":". The world entity and
// the config are kept by address and must outlive this object.
TypeIconFlags::TypeIconFlags(SimEntity& worldEntity, const TypeIconFlagsConfig& config)
    : worldEntity_(&worldEntity), config_(&config), keyPrefix_(config.Name.value_or("") + KeySeparator) {}

void TypeIconFlags::Created(SimEntity& worldEntity) {
    SimulationWorld& world = worldEntity.World();
    const SequenceCache* sequences = ShownSequences(world);
    // Without sequences, Image or Sequence the icon stays null, which IconOffset allows for.
    if (sequences == nullptr || !config_->Image || !config_->Sequence) return;
    SpriteAnimation animation(*world.Map(), *sequences, *config_->Image);
    animation.Play(*config_->Sequence);
    // The animation ends with this call, while the shared pointer keeps the frame alive.
    icon_ = animation.CurrentSprite();
}

// An area larger than the icon gets negative offsets: a 32 by 24 icon and a 64 by 48 area give X
// -16, Y -12 and Height 24. Without an icon the defaults apply, zeros with depth 0.5.
TypeIconFlags::IconPlacement TypeIconFlags::IconOffset(float width, float height) const {
    if (icon_ == nullptr) return {};
    const float iconWidth = icon_->Size().X;
    const float iconHeight = icon_->Size().Y;
    return {(iconWidth - width) / 2, (iconHeight - height) / 2, 0.5f, iconHeight};
}

// A kind that was never switched has no entry and counts as off.
bool TypeIconFlags::IsFlagged(const EntityDescriptor& descriptor) const {
    const auto found = flags_.find(&descriptor);
    return found != flags_.end() && found->second;
}

void TypeIconFlags::WorldLoaded(SimulationWorld& world) {
    const ParticipantObject* local = world.LocalParticipant();
    SimEntity* own = local != nullptr ? local->ParticipantEntity() : nullptr;
    EntryRegistry* registry = own != nullptr ? own->GetOrDefault<EntryRegistry>() : nullptr;
    const ReadOnlyLookup* kinds = world.EntityDescriptors();
    // Without a registry, a lookup or a Name nothing is watched, so no flag is ever switched by a
    // callback.
    if (registry == nullptr || kinds == nullptr || !config_->Name) return;
    for (const EntityDescriptor* kind : kinds->Values())
        for (const TypeIconFlagSource* source : kind->Configs().All<TypeIconFlagSource>())
            if (source->IconFlagNames().contains(*config_->Name))
                registry->Add(Key(kind->Name()), source->IconFlagEntries(), 0, *this);
}

// The prefix is cut by length, not compared: with prefix "radar:" the key "radar:tank" gives
// "tank". An unknown kind throws before any flag changes.
void TypeIconFlags::SetFlag(const std::string& key, bool on) {
    const ReadOnlyLookup* kinds = worldEntity_->World().EntityDescriptors();
    const std::string name = TypeNameOf(key);
    const EntityDescriptor* kind = kinds != nullptr ? kinds->TryGetValue(name) : nullptr;
    if (kind == nullptr) throw KeyNotFoundError(fmt::format("The rules have no entity kind {} to flag.", name));
    flags_[kind] = on;
}

const TypeInfo& TypeIconFlags::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TypeIconFlags>("TypeIconFlags")
                                      .Interface<CreatedListener>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
