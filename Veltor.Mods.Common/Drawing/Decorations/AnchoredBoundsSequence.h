#pragma once

// The rectangle of an anchored decoration's outline, once per pass,
// measured at the pass's first step.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Collections/FirstPassSequence.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecoration.h"

#include <memory>

namespace Veltor::Common {

class AnchoredDecoration;

class AnchoredBoundsSequence : public FirstPassSequence<AnchoredBoundsSequence> {
    struct Passkey {};

public:
    // The decoration, the entity and what the view points to must outlive
    // the walk.
    AnchoredBoundsSequence(const AnchoredDecoration& decoration, const SimEntity& entity, const OutlineView& view);
    AnchoredBoundsSequence(Passkey, const AnchoredDecoration& decoration, const SimEntity& entity,
                           const OutlineView& view, State state);

    const IntRect& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<AnchoredBoundsSequence>;

    void StartPass() noexcept { yielded_ = false; }
    void ResumePass() noexcept {}
    bool Advance();
    void EndPass() noexcept {}
    std::unique_ptr<AnchoredBoundsSequence> NewPass() const;

    const AnchoredDecoration* decoration_;
    const SimEntity* entity_;
    OutlineView view_;
    bool yielded_ = false;
    IntRect current_;
};

} // namespace Veltor::Common
