/*
 * Resolves a font name to a face once, at construction, and then measures text and builds screen
 * items with that face. Without a face, Measure and TextAt return empty results instead of
 * failing, so a caller that yields renderables has to test Face() or the returned pointer first.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerFont.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Interface/FontsSection.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/FixedTextColours.h"
#include "Veltor.Mods.Common/DrawItems/RendererFont.h"
#include "Veltor.Mods.Common/DrawItems/ScreenTextItem.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Common {

MarkerFont::MarkerFont(std::string_view name, const TextFace* given) : face_(given) {
    if (face_ != nullptr) return;
    if (SpriteFont* found = FindRendererFont(name)) {
        own_ = std::make_unique<SpriteTextFace>(*found);
        // face_ points at the heap object own_ holds, so moving a MarkerFont keeps the pointer
        // valid in the new one. With a given face own_ stays empty and nothing is freed.
        face_ = own_.get();
    }
}

// These are defaulted here because the header only forward-declares SpriteTextFace, and unique_ptr
// needs the complete type to delete it.
MarkerFont::~MarkerFont() = default;
MarkerFont::MarkerFont(MarkerFont&&) noexcept = default;
MarkerFont& MarkerFont::operator=(MarkerFont&&) noexcept = default;

Int2Pair MarkerFont::Measure(std::string_view text) const {
    return face_ != nullptr ? face_->Measure(text) : Int2Pair();
}

RenderablePtr MarkerFont::TextAt(const SimEntity& entity, Int2Pair location, ArgbColor colour, std::string text) const {
    if (face_ == nullptr) return nullptr;
    return std::make_shared<const ScreenTextItem>(face_, FixedTextColours::Default(), entity.CenterPosition(), location,
                                                  0, colour, std::move(text));
}

ArgbColor MarkerFont::ColourFor(const SimEntity& entity, bool useOwnerColour, ArgbColor fixed) noexcept {
    const ParticipantObject* owner = entity.Owner();
    return useOwnerColour && owner != nullptr ? owner->CurrentColour() : fixed;
}

void MarkerFont::CheckDeclared(const RuleSet& rules, std::string_view name) {
    const FontsSection* fonts = rules.Fonts().get();
    if (fonts != nullptr && fonts->Fonts.Contains(std::string(name))) return;
    throw ContentError(fmt::format("Field 'Font': '{}' is not a font the content declares.", name));
}

} // namespace Veltor::Common
