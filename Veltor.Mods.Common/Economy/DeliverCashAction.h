#pragma once

// Approaches a target and hands its owner's account an amount of cash (a
// negative amount takes cash, at most what the account holds); the
// deliverer leaves the world afterwards. Delivering to another participant
// earns the deliverer's owner a score bonus.

#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

namespace Veltor::Common {

class DeliverCashAction final : public ApproachTargetAction {
public:
    // How long the amount floats above the target.
    static constexpr int32_t PopUpTicks = 30;

    DeliverCashAction(SimEntity& entity, CommandTarget target, int32_t amount, int32_t bonus, int32_t value,
                      std::optional<ArgbColor> lineColour = std::nullopt);

    int32_t Amount() const noexcept { return amount_; }
    int32_t Bonus() const noexcept { return bonus_; }

    // Moves the cash (see the class comment) and returns the amount moved;
    // 0 when the target's owner has no account.
    static int32_t TransferCash(SimEntity& entity, SimEntity& target, int32_t amount, int32_t bonus);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool OnReached(SimEntity& entity, SimEntity& target) override;

private:
    int32_t amount_;
    int32_t bonus_;
};

} // namespace Veltor::Common
