#pragma once

// Plays one sprite sequence of one image (a body, a muzzle flash, an icon)
// and turns its current frame into draw items, shadow first. The rules'
// sprite components make animations, tick them with the game and ask them
// for draw items when the world is drawn. Sequences come from the map's
// sequence cache.
//
// A step is what the last Play operation set: the next frame (repeating,
// or holding the last and calling back once), a frame fetched from a
// callback, or one frame in a direction a callback gives. Tick(t) counts
// the milliseconds down and steps once per frame time that passed; a
// sequence whose frame time is 0 or less steps once per tick.

#include "Veltor.Game/Graphics/PaletteReference.h"
#include "Veltor.Game/Graphics/Renderable.h"
#include "Veltor.Game/Graphics/SpriteDrawItem.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class GridMap;
class SequenceCache;
class SpriteFrame;
class SpriteSequenceBase;
class WorldRenderer;

class SpriteAnimation {
public:
    using FacingSource = std::function<TurnAngle()>;
    using PauseCheck = std::function<bool()>;
    using Callback = std::function<void()>;
    using IndexSource = std::function<int32_t()>;
    // >= 1 forward, < 0 back, 0 hold.
    using DirectionSource = std::function<int32_t()>;

    // Milliseconds per Tick() and the frame time without a sequence.
    static constexpr int32_t TickMilliseconds = 40;

    // The map (for shadows on the terrain) and its sequence cache must
    // outlive the animation. ArgumentNullError for an empty facing source.
    SpriteAnimation(const GridMap& map, const SequenceCache& sequences, std::string image, FacingSource facing,
                    PauseCheck paused = {});

    const std::string& Image() const noexcept { return image_; }
    const std::shared_ptr<SpriteSequenceBase>& CurrentSequence() const noexcept { return sequence_; }
    // The frame shown: counted from the last frame when playing backwards.
    int32_t CurrentFrame() const;
    int32_t FrameCounter() const noexcept { return frame_; }
    bool IsPlayingBackwards() const noexcept { return backwards_; }
    bool IsMarked() const noexcept { return marked_; }
    void SetMarked(bool marked) noexcept { marked_ = marked; }
    // The sprite of the current frame and facing.
    std::shared_ptr<const SpriteFrame> CurrentSprite() const;
    // The sequence's frame time, or the tick length without a sequence.
    int32_t FrameTime() const;

    bool HasSequence(std::string_view name) const;
    std::shared_ptr<SpriteSequenceBase> GetSequence(std::string_view name) const;

    void Play(std::string_view name) { PlayThen(name, {}); }
    // Frames 0 to the last, then 0 again.
    void PlayRepeating(std::string_view name);
    // Frames 0 to the last, which stays shown; after runs once on reaching it.
    void PlayThen(std::string_view name, Callback after);
    // PlayThen from the last frame to the first.
    void PlayBackwardsThen(std::string_view name, Callback after);
    // The frame the callback gives, asked on every tick.
    void PlayFetchIndex(std::string_view name, IndexSource index);
    // One frame per step in the direction the callback gives, wrapping.
    void PlayFetchDirection(std::string_view name, DirectionSource direction);
    // Another sequence with the same frame counter and step.
    void SwitchSequence(std::string_view name);
    // False when the image has no such sequence; otherwise the frame counter
    // is taken modulo its length (DivideByZeroError for an empty sequence).
    bool ReplaceSequence(std::string_view name);
    // False for the current image; otherwise the new image's sequence of the
    // current name, or else the fallback.
    bool ChangeImage(std::string_view image, std::string_view fallbackSequence);

    // One game tick: nothing while paused, else Tick(TickMilliseconds).
    void Tick();
    void Tick(int32_t milliseconds);

    // The sprite, and before it its shadow dropped onto the terrain (marked).
    std::vector<SpriteDrawItem> Render(Int3Position position, Int3Offset offset, int32_t zOffset,
                                       std::optional<PaletteReference> palette) const;
    std::vector<SpriteDrawItem> Render(Int3Position position, std::optional<PaletteReference> palette) const {
        return Render(position, Int3Offset::Zero, 0, std::move(palette));
    }
    // The current frame as screen sprites: centred on the screen position
    // moved by the offset's screen vector (both at the sequence's scale
    // times `scale`), with its shadow centred on the position itself first.
    RenderableList RenderUI(const WorldRenderer& renderer, Int2Pair screenPosition, Int3Offset offset,
                            int32_t zOffset, std::optional<PaletteReference> palette, float scale,
                            float rotation) const;
    // The screen rectangle of the current frame at position + offset.
    IntRect ScreenBounds(const WorldRenderer& renderer, Int3Position position, Int3Offset offset) const;

private:
    enum class StepKind : uint8_t { None, Repeat, Then, FetchIndex, FetchDirection };

    const SpriteSequenceBase& RequireSequence() const;
    void Start(std::string_view name, StepKind step, bool tickAlways);
    void Step();
    int32_t Length() const;

    const GridMap* map_;
    const SequenceCache* sequences_;
    std::shared_ptr<SpriteSequenceBase> sequence_;
    std::string image_;
    FacingSource facing_;
    PauseCheck paused_;
    StepKind step_ = StepKind::None;
    Callback after_;
    IndexSource index_;
    DirectionSource direction_;
    bool marked_ = false;
    int32_t frame_ = 0;
    bool backwards_ = false;
    bool tickAlways_ = false;
    int32_t timeToNextFrame_ = 0;
};

} // namespace Veltor
