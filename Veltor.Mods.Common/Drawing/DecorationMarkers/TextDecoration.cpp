/*
 * Draws one fixed text in a colour kept ready between frames. The rules are checked for a declared
 * font when they load, and the decoration then takes its font and first colour on construction.
 * OwnerChanged keeps the colour current, so RenderAt only has to test whether to draw, measure the
 * text and place it.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/TextDecoration.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

void TextDecorationConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The font name is checked first, so an undeclared font is reported before anything the base
    // finds.
    MarkerFont::CheckDeclared(rules, Font);
    DecorationComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> TextDecorationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TextDecoration>(context.Entity(), *this);
}

const TypeInfo& TextDecorationConfig::StaticType() {
    using C = TextDecorationConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TextDecorationConfig")
                                      .Base<DecorationComponentConfig>()
                                      .Field("Text", &C::Text)
                                      .Field("Font", &C::Font)
                                      .Field("Colour", &C::Colour)
                                      .Field("UseOwnerColour", &C::UseOwnerColour)
                                      .Creatable();
    return info;
}

TextDecoration::TextDecoration(const SimEntity& entity, const TextDecorationConfig& config, const TextFace* font)
    : DecorationComponent(entity, config), config_(&config), font_(config.Font, font),
      colour_(MarkerFont::ColourFor(entity, config.UseOwnerColour, config.Colour)) {}

void TextDecoration::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // An entity left without an owner falls back to the configured Colour. Without UseOwnerColour
    // the colour set on construction stays for good.
    if (config_->UseOwnerColour) colour_ = newOwner != nullptr ? newOwner->CurrentColour() : config_->Colour;
}

Generator<RenderablePtr> TextDecoration::RenderAt(const SimEntity& entity, WorldRenderer&, Int2Pair point) {
    // These conditions are tested on this path itself, so a disabled decoration or a dead or
    // absent entity ends the sequence before the text is measured.
    if (IsDisabled() || entity.IsDead() || !entity.InWorld() || !IsShown(entity)) co_return;
    // Only a missing text stops here; one that is set but empty still goes on to be measured and
    // written.
    if (!config_->Text.has_value() || font_.Face() == nullptr) co_return;
    const Int2Pair size = font_.Measure(*config_->Text);
    // Half the measured size is taken off to centre the text: one of 40 by 12 on point (200, 100)
    // is written from (180, 94).
    co_yield font_.TextAt(entity, point - size / 2, colour_, *config_->Text);
}

const TypeInfo& TextDecoration::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TextDecoration>("TextDecoration")
                                      .Base<DecorationComponent>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
