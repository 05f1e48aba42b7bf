#pragma once

// Forwards cell and plain notifications from two sources to every
// CellEventListener of its entity, in component order. A positioned object
// is turned into the map cell that holds its centre.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <vector>

namespace Veltor {
class PositionSource;
class SimEntity;
}

namespace Veltor::Common {

class CellEventListener;

class CellEventRelayConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class CellEventRelay final : public Object, public CreatedListener {
public:
    void Created(SimEntity& entity) override { OnCreated(entity); }
    void OnCreated(SimEntity& entity);

    const std::vector<CellEventListener*>& Listeners() const noexcept { return listeners_; }

    void RelayCell(SimEntity& entity, PackedCell cell);
    // The cell of the world's map that contains the object's centre.
    void RelayPositioned(SimEntity& entity, const Object* ignored, const PositionSource& positioned);
    void RelayPlain(SimEntity& entity);
    void RelayPlainSecond(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<CellEventListener*> listeners_;
};

} // namespace Veltor::Common
