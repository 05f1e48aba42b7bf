#pragma once

// Places full-colour sprites into a sprite batch; an indexed sprite (channel
// 0 to 3) is an InvalidOperationError and draws nothing.

#include "Veltor.Game/Primitives/Float3Vector.h"

namespace Veltor {

class SpriteBatch;
class SpriteFrame;

class SpriteDrawer {
public:
    explicit SpriteDrawer(SpriteBatch& batch) : batch_(batch) {}

    void DrawSprite(const SpriteFrame& sprite, Float3Vector position, Float3Vector scale, float rotation);
    void DrawSprite(const SpriteFrame& sprite, Float3Vector position, float scale, float rotation);
    void DrawSpriteTinted(const SpriteFrame& sprite, Float3Vector position, float scale, Float3Vector tint, float alpha,
                          float rotation);
    // The sprite stretched over the corners a, b, c, d.
    void DrawSpriteQuad(const SpriteFrame& sprite, Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d,
                        Float3Vector tint, float alpha);

    SpriteBatch& Batch() noexcept { return batch_; }

private:
    SpriteBatch& batch_;
};

} // namespace Veltor
