#pragma once

// The frame of its animation that the component of the same instance name
// shows, handed to a new entity or to a preview of one (a model part drawn
// at a fixed frame).

#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>

namespace Veltor::Common {

class FrameInit final : public ValueInit<uint32_t> {
public:
    using ValueInit<uint32_t>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    FrameInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
