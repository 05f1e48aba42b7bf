#pragma once

// The font a text marker writes with: the installed batch renderer's font
// of the configured name, or one a test hands in, and the screen text items
// it writes. The rules name fonts the content declares; CheckDeclared
// refuses any other when they load.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class RuleSet;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class SpriteTextFace;
class TextFace;

class MarkerFont {
public:
    // A given face is used as it is (it must outlive the marker). Otherwise
    // the renderer's font of the name: KeyNotFoundError when the renderer
    // has none of it, no face at all without a renderer (a headless world
    // writes nothing).
    MarkerFont(std::string_view name, const TextFace* given);
    ~MarkerFont();
    MarkerFont(MarkerFont&&) noexcept;
    MarkerFont& operator=(MarkerFont&&) noexcept;

    // Null without a face.
    const TextFace* Face() const noexcept { return face_; }

    // The text's size in pixels; (0, 0) without a face.
    Int2Pair Measure(std::string_view text) const;
    // The text with its top-left at the location, ordered by the entity's
    // centre, at depth offset 0; null without a face.
    RenderablePtr TextAt(const SimEntity& entity, Int2Pair location, ArgbColor colour, std::string text) const;

    // The current colour of the entity's owner when asked for and there is
    // an owner, else the fixed colour.
    static ArgbColor ColourFor(const SimEntity& entity, bool useOwnerColour, ArgbColor fixed) noexcept;

    // ContentError naming the field and the font when the fonts the rules'
    // content declares have none of that name (rules built without content
    // declare none).
    static void CheckDeclared(const RuleSet& rules, std::string_view name);

private:
    std::unique_ptr<SpriteTextFace> own_;
    const TextFace* face_ = nullptr;
};

} // namespace Veltor::Common
