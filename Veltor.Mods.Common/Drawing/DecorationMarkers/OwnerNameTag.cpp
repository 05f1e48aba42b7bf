/*
 * Writes the name of an entity's owner centred on the decoration's point. The name is cut to its
 * maximum length when the component is made and again when the owner changes, and the result is
 * kept in name_. RenderAt therefore only measures and places the stored text, but it reads the
 * colour from the current owner on each call.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/OwnerNameTag.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

namespace Veltor::Common {

void OwnerNameTagConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    MarkerFont::CheckDeclared(rules, Font);
    // A length of 0 passes this check and gives an empty name; a negative one stops the load.
    if (MaxLength < 0)
        throw ContentError(fmt::format("Field 'MaxLength': a name is cut to 0 or more characters, not {}.", MaxLength));
    DecorationComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> OwnerNameTagConfig::Create(EntityInitContext& context) const {
    return std::make_unique<OwnerNameTag>(context.Entity(), *this);
}

const TypeInfo& OwnerNameTagConfig::StaticType() {
    using C = OwnerNameTagConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("OwnerNameTagConfig")
                                      .Base<DecorationComponentConfig>()
                                      .Field("Font", &C::Font)
                                      .Field("MaxLength", &C::MaxLength)
                                      .Field("Colour", &C::Colour)
                                      .Field("UseOwnerColour", &C::UseOwnerColour)
                                      .Creatable();
    return info;
}

// NameOf reads config_, so config_ has to be initialised before name_. Members are initialised in
// the order the class declares them, whatever the order in this list.
OwnerNameTag::OwnerNameTag(const SimEntity& entity, const OwnerNameTagConfig& config, const TextFace* font)
    : DecorationComponent(entity, config), font_(config.Font, font), config_(&config), name_(NameOf(entity.Owner())) {}

std::string OwnerNameTag::CutName(std::string_view name, int32_t maxLength) {
    // Returning early also keeps a negative length from turning into a huge std::size_t in the
    // cast below.
    if (maxLength < 1) return {};
    const std::string text = DecodeUtf8(name);
    // The result is built as its own string because text ends with this call.
    return std::string(TruncateToUtf16Length(text, static_cast<std::size_t>(maxLength)));
}

std::string OwnerNameTag::NameOf(const ParticipantObject* owner) const {
    return owner != nullptr ? CutName(owner->DisplayName(), config_->MaxLength) : std::string();
}

void OwnerNameTag::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // The name comes from the new owner passed in, not from the entity; a null owner leaves it
    // empty.
    name_ = NameOf(newOwner);
}

Generator<RenderablePtr> OwnerNameTag::RenderAt(const SimEntity& entity, WorldRenderer&, Int2Pair point) {
    if (IsDisabled() || entity.IsDead() || !entity.InWorld() || !IsShown(entity)) co_return;
    if (font_.Face() == nullptr) co_return;
    const Int2Pair size = font_.Measure(name_);
    const ArgbColor colour = MarkerFont::ColourFor(entity, config_->UseOwnerColour, config_->Colour);
    // Subtracting half the size turns the centre into the top-left corner TextAt expects: a 40 by
    // 10 text at (200, 100) starts at (180, 95).
    co_yield font_.TextAt(entity, point - size / 2, colour, name_);
}

const TypeInfo& OwnerNameTag::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<OwnerNameTag>("OwnerNameTag").Base<DecorationComponent>().Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
