#pragma once

// The bar item of an anchored decoration, once per pass when either flag is
// set and never otherwise; the outline is measured at the pass's first
// step.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Support/Collections/FirstPassSequence.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecoration.h"

#include <memory>

namespace Veltor::Common {

class AnchoredDecoration;

class AnchoredItemSequence : public FirstPassSequence<AnchoredItemSequence> {
    struct Passkey {};

public:
    // The decoration, the entity and what the view points to must outlive
    // the walk.
    AnchoredItemSequence(const AnchoredDecoration& decoration, const SimEntity& entity, const OutlineView& view,
                         bool showHealth, bool showValueBars);
    AnchoredItemSequence(Passkey, const AnchoredDecoration& decoration, const SimEntity& entity,
                         const OutlineView& view, bool showHealth, bool showValueBars, State state);

    const RenderablePtr& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<AnchoredItemSequence>;

    void StartPass() noexcept { yielded_ = false; }
    void ResumePass() noexcept {}
    bool Advance();
    void EndPass() noexcept { current_.reset(); }
    std::unique_ptr<AnchoredItemSequence> NewPass() const;

    const AnchoredDecoration* decoration_;
    const SimEntity* entity_;
    OutlineView view_;
    bool showHealth_;
    bool showValueBars_;
    bool yielded_ = false;
    RenderablePtr current_;
};

} // namespace Veltor::Common
