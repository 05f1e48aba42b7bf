/*
 * Forwards sprites to the batch with palette index 0 once they are known to be full-colour. The
 * check runs before each batch call, so a refused sprite causes no flush and adds no quad.
 */
#include "Veltor.Game/Graphics/Rendering/SpriteDrawer.h"

#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

namespace {

// These draw calls take no palette, so an indexed sprite would have no row of its own to name.
// Index 0 is also what PaletteIndexFor gives without a palette.
void RequireFullColour(const SpriteFrame& sprite) {
    if (sprite.Channel() != SpriteFrame::FullColourChannel)
        throw InvalidOperationError("The sprite drawer draws only full-colour sprites.");
}

} // namespace

void SpriteDrawer::DrawSprite(const SpriteFrame& sprite, Float3Vector position, Float3Vector scale, float rotation) {
    RequireFullColour(sprite);
    batch_.DrawSprite(sprite, 0, position, scale, rotation);
}

void SpriteDrawer::DrawSprite(const SpriteFrame& sprite, Float3Vector position, float scale, float rotation) {
    RequireFullColour(sprite);
    // One scale for all axes goes to the uniform batch call.
    batch_.DrawSpriteUniform(sprite, 0, position, scale, rotation);
}

void SpriteDrawer::DrawSpriteTinted(const SpriteFrame& sprite, Float3Vector position, float scale, Float3Vector tint,
                                    float alpha, float rotation) {
    RequireFullColour(sprite);
    batch_.DrawSpriteTinted(sprite, 0, position, scale, tint, alpha, rotation);
}

void SpriteDrawer::DrawSpriteQuad(const SpriteFrame& sprite, Float3Vector a, Float3Vector b, Float3Vector c,
                                  Float3Vector d, Float3Vector tint, float alpha) {
    RequireFullColour(sprite);
    batch_.DrawSpriteQuad(sprite, 0, a, b, c, d, tint, alpha);
}

} // namespace Veltor
