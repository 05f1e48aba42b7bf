#pragma once

// See NameListComponentConfig. Playing a listed name shows that sequence
// once on the entity's body, which then returns to its default loop, and
// tells `after` (which may be null). An entity without an animated body
// shows nothing and tells `after` at once; a name off the list does
// nothing at all.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Tesk/Rules/NameListComponentConfig.h"

#include <functional>
#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Tesk {

class NameListComponent final : public Object {
public:
    using Callback = std::function<void()>;

    // The configuration must outlive the component.
    explicit NameListComponent(const NameListComponentConfig& config) noexcept : config_(&config) {}

    const NameListComponentConfig& Config() const noexcept { return *config_; }
    bool Contains(std::string_view name) const;
    void Play(SimEntity& entity, std::string_view name, Callback after);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const NameListComponentConfig* config_;
};

} // namespace Veltor::Tesk
