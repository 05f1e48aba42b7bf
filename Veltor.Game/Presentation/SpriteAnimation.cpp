/*
 * Advances a frame counter through a sprite sequence and turns the frame shown into draw items,
 * screen renderables or a screen rectangle. The play operations go through Start, which looks up
 * the sequence, resets the counters and installs a step; Tick then decides when the step runs, and
 * the step changes frame_. Drawing and bounds read CurrentFrame and throw InvalidOperationError
 * while no sequence is set. The facing is asked from its callback at each use, so a turn needs no
 * restart.
 */
#include "Veltor.Game/Presentation/SpriteAnimation.h"

#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/SpriteFrameSteps.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor {

SpriteAnimation::SpriteAnimation(const GridMap& map, const SequenceCache& sequences, std::string image,
                                 FacingSource facing, PauseCheck paused)
    : map_(&map), sequences_(&sequences), image_(std::move(image)), facing_(std::move(facing)),
      paused_(std::move(paused)) {
    // Tests the member, because the parameter has already been moved from. The other constructors
    // delegate here and pass a facing of their own.
    if (!facing_) throw ArgumentNullError("facing");
}

SpriteAnimation::SpriteAnimation(const GridMap& map, const SequenceCache& sequences, std::string image)
    : SpriteAnimation(
          map, sequences, std::move(image), [] { return TurnAngle::Zero; }, PauseCheck()) {}

SpriteAnimation::SpriteAnimation(const GridMap& map, const SequenceCache& sequences, std::string image,
                                 PauseCheck paused)
    : SpriteAnimation(
          map, sequences, std::move(image), [] { return TurnAngle::Zero; }, std::move(paused)) {}

// An empty function clears the step, so frameStep_ is either null or callable and Step need only
// test the pointer.
void SpriteAnimation::SetFrameStep(FrameStepFunction step) {
    if (step)
        frameStep_ = std::make_shared<const FrameStepFunction>(std::move(step));
    else
        frameStep_.reset();
}

const SpriteSequenceBase& SpriteAnimation::RequireSequence() const {
    if (sequence_ == nullptr) throw InvalidOperationError("The animation of '" + image_ + "' plays no sequence yet.");
    return *sequence_;
}

int32_t SpriteAnimation::SequenceLength() const { return sequence_ != nullptr ? sequence_->Length() : 0; }

// The steps change frame_ without regard to the playing direction; the mirroring happens only
// here. With 5 frames played backwards, counter 0 shows frame 4 and counter 4 shows frame 0.
int32_t SpriteAnimation::CurrentFrame() const { return backwards_ ? SequenceLength() - frame_ - 1 : frame_; }

int32_t SpriteAnimation::FrameTime() const { return sequence_ != nullptr ? sequence_->FrameTime() : TickMilliseconds; }

std::shared_ptr<const SpriteFrame> SpriteAnimation::CurrentSprite() const {
    return RequireSequence().GetSprite(CurrentFrame(), facing_());
}

bool SpriteAnimation::HasSequence(std::string_view name) const { return sequences_->HasSequence(image_, name); }

std::shared_ptr<SpriteSequenceBase> SpriteAnimation::GetSequence(std::string_view name) const {
    return sequences_->GetSequence(image_, name);
}

void SpriteAnimation::Start(std::string_view name, FrameStepFunction step, bool tickAlways) {
    backwards_ = false;
    tickAlways_ = tickAlways;
    sequence_ = GetSequence(name);
    // FrameTime reads sequence_, so the new sequence must be in place before the countdown is set.
    timeToNextFrame_ = FrameTime();
    frame_ = 0;
    SetFrameStep(std::move(step));
}

void SpriteAnimation::PlayRepeating(std::string_view name) {
    Start(
        name,
        [](SpriteAnimation& animation) {
            animation.frame_ += 1;
            // Wrapping by comparison instead of a remainder gives frame 0 for an empty sequence,
            // where a remainder would divide by zero.
            if (animation.frame_ >= animation.SequenceLength()) animation.frame_ = 0;
        },
        false);
}

void SpriteAnimation::PlayThen(std::string_view name, Callback after) {
    Start(name, PlayOnceStep(std::move(after)), false);
}

void SpriteAnimation::PlayBackwardsThen(std::string_view name, Callback after) {
    PlayThen(name, std::move(after));
    // Set after PlayThen, because Start clears the flag.
    backwards_ = true;
}

void SpriteAnimation::PlayFetchIndex(std::string_view name, IndexSource index) {
    // Checked before Start, so a refused call leaves the running animation as it was.
    if (!index) throw ArgumentNullError("index");
    // A copy is needed for the call below, since the original is moved into the step.
    IndexSource first = index;
    Start(name, FrameFromSourceStep(std::move(index)), true);
    // Asked at once, after Start has reset the counter, so that the source's frame shows before
    // the first tick.
    frame_ = first();
}

void SpriteAnimation::PlayFetchDirection(std::string_view name, DirectionSource direction) {
    if (!direction) throw ArgumentNullError("direction");
    // Unlike the index source, the direction is asked once per frame time and not on every tick.
    Start(name, DirectedStep(std::move(direction)), false);
}

// The wait for the next frame starts over, but the counter is not brought into the new sequence's
// range as ReplaceSequence does, so the caller must know that it fits.
void SpriteAnimation::SwitchSequence(std::string_view name) {
    sequence_ = GetSequence(name);
    timeToNextFrame_ = FrameTime();
}

bool SpriteAnimation::ReplaceSequence(std::string_view name) {
    if (!HasSequence(name)) return false;
    sequence_ = GetSequence(name);
    // The wait under way goes on, but never longer than the new frame time: with 30 ms left, a
    // frame time of 20 leaves 20 and one of 80 leaves 30.
    timeToNextFrame_ = std::min(FrameTime(), timeToNextFrame_);
    // Counter 7 becomes 2 in a sequence of 5 frames.
    frame_ = Remainder(frame_, sequence_->Length());
    return true;
}

bool SpriteAnimation::ChangeImage(std::string_view image, std::string_view fallbackSequence) {
    if (image == image_) return false;
    // Changed before the lookups, which search under image_. The new image stays even when neither
    // sequence is found and the result is false.
    image_ = std::string(image);
    std::string current = sequence_ != nullptr ? std::string(sequence_->Name()) : std::string();
    return ReplaceSequence(current) || ReplaceSequence(fallbackSequence);
}

void SpriteAnimation::Step() {
    if (frameStep_ == nullptr) return;
    // This second owner keeps the function alive until the call returns, even if the call clears
    // or replaces frameStep_.
    std::shared_ptr<const FrameStepFunction> step = frameStep_;
    (*step)(*this);
}

void SpriteAnimation::Tick() {
    // Only this overload asks the pause check; the one taking milliseconds advances regardless.
    if (paused_ && paused_()) return;
    Tick(TickMilliseconds);
}

void SpriteAnimation::Tick(int32_t milliseconds) {
    // Steps once per call here, however many milliseconds are passed, and leaves the countdown
    // alone.
    if (tickAlways_) {
        Step();
        return;
    }
    timeToNextFrame_ -= milliseconds;
    // With 40 ms left, a frame time of 40 and a tick of 100, the count goes to -60, steps to -20,
    // steps again to 20 and stops: two steps.
    while (timeToNextFrame_ <= 0) {
        Step();
        int32_t frameTime = FrameTime();
        // Without a positive frame time the count would never come back
        // above zero: such a sequence steps once per tick.
        if (frameTime <= 0) {
            // Zero and not the negative rest: ReplaceSequence carries the count over, and time
            // owed from many ticks would come out as a burst of steps.
            timeToNextFrame_ = 0;
            break;
        }
        timeToNextFrame_ += frameTime;
    }
}

std::vector<SpriteDrawItem> SpriteAnimation::Render(Int3Position position, Int3Offset offset, int32_t zOffset,
                                                    std::optional<PaletteReference> palette) const {
    const SpriteSequenceBase& sequence = RequireSequence();
    const int32_t frame = CurrentFrame();
    // Asked once, so that sprite and shadow use the same facing.
    const TurnAngle facing = facing_();
    auto [sprite, rotation] = sequence.GetSpriteAndRotation(frame, facing);
    const int32_t tintFlags = sequence.IgnoresWorldTint() ? SpriteDrawItem::IgnoreWorldTint : 0;
    const float scale = sequence.Scale();
    SpriteDrawItem item(sprite, position, offset, zOffset + sequence.ZOffset(), palette, scale,
                        sequence.AlphaForFrame(frame), Float3Vector(1, 1, 1), tintFlags, marked_, rotation);
    std::shared_ptr<const SpriteFrame> shadow = sequence.GetShadow(frame, facing);
    if (shadow == nullptr) return {item};
    const int32_t height = map_->HeightAboveTerrain(position);
    // At height 300 the offset loses 300 in Z, which puts the shadow on the terrain, and the z
    // offset gains the same 300. The shadow's alpha is 1 whatever the frame's own alpha is.
    SpriteDrawItem shadowItem(shadow, position, offset - Int3Offset(0, 0, height),
                              zOffset + height + sequence.ShadowZOffset(), palette, scale, 1.0f, Float3Vector(1, 1, 1),
                              tintFlags, true, rotation);
    return {shadowItem, item};
}

RenderableList SpriteAnimation::RenderUI(const WorldRenderer& renderer, Int2Pair screenPosition, Int3Offset offset,
                                         int32_t zOffset, std::optional<PaletteReference> palette, float scale,
                                         float rotation) const {
    const SpriteSequenceBase& sequence = RequireSequence();
    const int32_t frame = CurrentFrame();
    const TurnAngle facing = facing_();
    // The sequence's own rotation is dropped here; the caller's is used instead.
    auto [sprite, ignored] = sequence.GetSpriteAndRotation(frame, facing);
    // A screen vector of 10 at sequence scale 2 and `scale` 1.5 shifts the image by 30.
    const float s = sequence.Scale() * scale;
    const Float3Vector v = renderer.ScreenVector(offset);
    const Int2Pair q(screenPosition.X + static_cast<int32_t>(v.X * s),
                     screenPosition.Y + static_cast<int32_t>(v.Y * s));
    // The image is centred on its point; halves are truncated.
    auto half = [s](const SpriteFrame& image) {
        // An image 25 wide at scale 1 gives 12.
        return Int2Pair(static_cast<int32_t>(s * image.Size().X * 0.5f),
                        static_cast<int32_t>(s * image.Size().Y * 0.5f));
    };
    const Int3Position at = Int3Position::Zero.AddOffset(offset);
    RenderableList result;
    if (std::shared_ptr<const SpriteFrame> shadow = sequence.GetShadow(frame, facing))
        result.push_back(std::make_shared<ScreenSpriteRenderable>(shadow, at, screenPosition - half(*shadow),
                                                                  zOffset + sequence.ShadowZOffset(), palette, s, 1.0f,
                                                                  rotation));
    // The palette may be moved only here, after the shadow has had its use of it.
    result.push_back(std::make_shared<ScreenSpriteRenderable>(sprite, at, q - half(*sprite),
                                                              zOffset + sequence.ZOffset(), std::move(palette), s,
                                                              sequence.AlphaForFrame(frame), rotation));
    return result;
}

IntRect SpriteAnimation::ScreenBounds(const WorldRenderer& renderer, Int3Position position, Int3Offset offset) const {
    const SpriteSequenceBase& sequence = RequireSequence();
    Float2Vector at = renderer.ScreenPosition(position);
    Float3Vector vector = renderer.ScreenVector(offset);
    // Added as floats and rounded once: 10.4 and 0.4 give 11, where rounding each first would give
    // 10.
    const int32_t x = RoundToInteger<int32_t>(at.X + vector.X);
    const int32_t y = RoundToInteger<int32_t>(at.Y + vector.Y);
    const IntRect bounds = sequence.Bounds(CurrentFrame(), facing_());
    const float scale = sequence.Scale();
    auto scaled = [scale](int32_t value) { return SaturatingCast<int32_t>(static_cast<float>(value) * scale); };
    // Each edge is scaled by itself, so edges -5 and 6 at scale 1.5 land at x - 7 and x + 9.
    return IntRect::FromEdges(x + scaled(bounds.X), y + scaled(bounds.Y), x + scaled(bounds.Right()),
                              y + scaled(bounds.Bottom()));
}

} // namespace Veltor
