#pragma once

// Keeps, for entity kinds, a flag that the local participant's entry
// registry switches on and off, and the one icon the interface draws for
// the kinds whose flag is on. Once the world is loaded every kind with a
// TypeIconFlagSource naming this component is watched under Name, ":" and
// the kind's name, once per such source, on the entries the source lists.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Accounts/EntryRegistry.h"
#include "Veltor.Mods.Common/Drawing/Decorations/TypeIconFlagsConfig.h"

#include <map>
#include <memory>
#include <string>

namespace Veltor {
class EntityDescriptor;
class SpriteFrame;
} // namespace Veltor

namespace Veltor::Common {

class TypeIconFlags final : public Object,
                            public CreatedListener,
                            public WorldLoadedListener,
                            public EntryRegistryListener {
public:
    static constexpr const char* KeySeparator = ":";

    struct IconPlacement {
        float X = 0;
        float Y = 0;
        float Depth = 0.5f;
        float Height = 0;
    };

    TypeIconFlags(SimEntity& worldEntity, const TypeIconFlagsConfig& config);

    const std::shared_ptr<const SpriteFrame>& Icon() const noexcept { return icon_; }
    const std::string& Palette() const noexcept { return config_->Palette; }
    // Centres an area of the size on the icon.
    IconPlacement IconOffset(float width, float height) const;

    bool IsFlagged(const EntityDescriptor& descriptor) const;
    std::string Key(const std::string& typeName) const { return keyPrefix_ + typeName; }
    std::string TypeNameOf(const std::string& key) const { return key.substr(std::min(key.size(), keyPrefix_.size())); }

    // Takes the icon, once the world entity is built: none in a world that
    // shows no sprites.
    void Created(SimEntity& worldEntity) override;
    void WorldLoaded(SimulationWorld& world) override;
    // KeyNotFoundError for a key of a kind the rules do not have.
    void SwitchOn(const std::string& key) override { SetFlag(key, true); }
    void SwitchOff(const std::string& key) override { SetFlag(key, false); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void SetFlag(const std::string& key, bool on);

    SimEntity* worldEntity_;
    std::shared_ptr<const SpriteFrame> icon_;
    const TypeIconFlagsConfig* config_;
    std::string keyPrefix_;
    std::map<const EntityDescriptor*, bool> flags_;
};

} // namespace Veltor::Common
