#pragma once

// The input mode of selling: a click sells the first entity of the local
// participant under the pointer that has an enabled SellComponent. While it
// is active, the owner's tooltips show what each sale would bring back.

#include "Veltor.Mods.Common/Interfaces/Presentation/SellingInputMode.h"
#include "Veltor.Mods.Common/UI/InputModes/EntityClickCommandMode.h"

namespace Veltor::Common {

class SellInputMode final : public EntityClickCommandMode, public SellingInputMode {
public:
    explicit SellInputMode(HitSource hits);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool HasSuitableComponent(const SimEntity& entity) const override;
};

} // namespace Veltor::Common
