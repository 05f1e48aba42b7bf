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

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Presentation/ValueResolver.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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
    // What advances the frame on a step (see SpriteFrameSteps.h).
    using FrameStepFunction = std::function<void(SpriteAnimation&)>;

    // Milliseconds per Tick() and the frame time without a sequence.
    static constexpr int32_t TickMilliseconds = 40;

    // The map (for shadows on the terrain) and its sequence cache must
    // outlive the animation. ArgumentNullError for an empty facing source.
    SpriteAnimation(const GridMap& map, const SequenceCache& sequences, std::string image, FacingSource facing,
                    PauseCheck paused = {});
    // Facing the zero angle, never paused; facing the zero angle, paused
    // by the check.
    SpriteAnimation(const GridMap& map, const SequenceCache& sequences, std::string image);
    SpriteAnimation(const GridMap& map, const SequenceCache& sequences, std::string image, PauseCheck paused);

    // The result of the first resolver, in order, that resolves the value
    // (later ones are not asked); none when none does. NullReferenceError
    // for a null resolver once it is reached.
    template <class Value, class Result>
    static std::optional<Result> FirstResolved(const Value& value, int32_t number,
                                               std::span<const ValueResolver<Value, Result>* const> resolvers) {
        for (const ValueResolver<Value, Result>* resolver : resolvers) {
            if (resolver == nullptr) throw NullReferenceError("A value resolver of the list is null.");
            Result result{};
            if (resolver->TryResolve(value, number, result)) return result;
        }
        return std::nullopt;
    }

    const std::string& Image() const noexcept { return image_; }
    // The image's name as the sequences are looked up by; stored unchanged.
    const std::string& Name() const noexcept { return image_; }
    void SetName(std::string name) { image_ = std::move(name); }
    const std::shared_ptr<SpriteSequenceBase>& CurrentSequence() const noexcept { return sequence_; }
    // Stored as given, without a check.
    void SetCurrentSequence(std::shared_ptr<SpriteSequenceBase> sequence) noexcept { sequence_ = std::move(sequence); }
    // The length of the current sequence; 0 without one.
    int32_t SequenceLength() const;
    // The frame shown: counted from the last frame when playing backwards.
    int32_t CurrentFrame() const;
    int32_t FrameCounter() const noexcept { return frame_; }
    void SetFrameCounter(int32_t frame) noexcept { frame_ = frame; }
    bool IsPlayingBackwards() const noexcept { return backwards_; }
    bool IsMarked() const noexcept { return marked_; }
    void SetMarked(bool marked) noexcept { marked_ = marked; }
    // The flag every draw item of the animation carries: the mark.
    bool DrawItemFlag() const noexcept { return marked_; }
    void SetDrawItemFlag(bool flag) noexcept { marked_ = flag; }

    // The installed frame step; none when nothing advances the frame.
    bool HasFrameStep() const noexcept { return frameStep_ != nullptr; }
    void SetFrameStep(FrameStepFunction step);
    void ClearFrameStep() noexcept { frameStep_.reset(); }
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
    RenderableList RenderUI(const WorldRenderer& renderer, Int2Pair screenPosition, Int3Offset offset, int32_t zOffset,
                            std::optional<PaletteReference> palette, float scale, float rotation) const;
    // The screen rectangle of the current frame at position + offset.
    IntRect ScreenBounds(const WorldRenderer& renderer, Int3Position position, Int3Offset offset) const;

private:
    const SpriteSequenceBase& RequireSequence() const;
    void Start(std::string_view name, FrameStepFunction step, bool tickAlways);
    void Step();

    const GridMap* map_;
    const SequenceCache* sequences_;
    std::shared_ptr<SpriteSequenceBase> sequence_;
    std::string image_;
    FacingSource facing_;
    PauseCheck paused_;
    // Shared, so that a step may remove itself (or a callback install
    // another) while it runs.
    std::shared_ptr<const FrameStepFunction> frameStep_;
    bool marked_ = false;
    int32_t frame_ = 0;
    bool backwards_ = false;
    bool tickAlways_ = false;
    int32_t timeToNextFrame_ = 0;
};

} // namespace Veltor
