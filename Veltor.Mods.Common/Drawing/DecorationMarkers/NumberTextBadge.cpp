/*
 * Writes the name of an entity's control group as text. Render takes the number from NumberBadge's
 * lookup, turns it into a name through a one-entry cache and lets MarkerFont build the item. The
 * font is resolved once in the constructor, while the number and the colour are read again on each
 * call.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberTextBadge.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberBadge.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationHost.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"

namespace Veltor::Common {

void NumberTextBadgeConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    // An undeclared font is refused while the rules load, before any badge is created from them.
    MarkerFont::CheckDeclared(rules, Font);
}

std::unique_ptr<Object> NumberTextBadgeConfig::Create(EntityInitContext& context) const {
    return std::make_unique<NumberTextBadge>(context.Entity(), *this);
}

const TypeInfo& NumberTextBadgeConfig::StaticType() {
    using C = NumberTextBadgeConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("NumberTextBadgeConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("Font", &C::Font)
                                      .Field("Position", &C::Position)
                                      .Field("Colour", &C::Colour)
                                      .Field("UseOwnerColour", &C::UseOwnerColour)
                                      .Field("Margin", &C::Margin)
                                      .Creatable();
    return info;
}

NumberTextBadge::NumberTextBadge(const SimEntity&, const NumberTextBadgeConfig& config, const TextFace* font)
    : config_(&config), font_(config.Font, font) {}

const std::optional<std::string>& NumberTextBadge::NumberText(const SimEntity& entity, int32_t number) {
    // An empty cachedNumber_ equals no number, so the first call always does the lookup. The
    // number alone is the key; the entity serves only to reach the numbering on a miss.
    if (cachedNumber_ == number) return cachedText_;
    cachedNumber_ = number;
    // Clearing first means a number without a name is cached as having none. With ten group names,
    // asking for 3 and then 12 leaves no text, not the name of group 3.
    cachedText_.reset();
    const ControlGroups* groups = NumberBadge::NumberingOf(entity);
    if (groups != nullptr && number >= 0 && number < static_cast<int32_t>(groups->GroupNames().size()))
        cachedText_ = groups->GroupNames()[static_cast<std::size_t>(number)];
    // The reference is to the member itself, so a later call with another number changes what it
    // refers to.
    return cachedText_;
}

Generator<RenderablePtr> NumberTextBadge::Render(const SimEntity& entity, WorldRenderer& renderer,
                                                 const DecorationHost& host) {
    const std::optional<int32_t> number = NumberBadge::NumberOf(entity);
    // TextAt returns null without a face, so stopping here keeps a null renderable from being
    // yielded.
    if (!number.has_value() || font_.Face() == nullptr) co_return;
    const std::optional<std::string>& text = NumberText(entity, *number);
    if (!text.has_value()) co_return;
    const Int2Pair origin = host.DecorationOrigin(entity, renderer, config_->Position, config_->Margin);
    const ArgbColor colour = MarkerFont::ColourFor(entity, config_->UseOwnerColour, config_->Colour);
    // TextAt takes its text by value, so the yielded item does not refer to the cache.
    co_yield font_.TextAt(entity, origin, colour, *text);
}

const TypeInfo& NumberTextBadge::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NumberTextBadge>("NumberTextBadge").Interface<EntityDecoration>();
    return info;
}

} // namespace Veltor::Common
