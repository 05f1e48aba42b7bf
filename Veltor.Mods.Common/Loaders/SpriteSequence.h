#pragma once

// One named animation of one image, read from the image's definition: the
// sequence's own entry, then the image's "Defaults" entry, then the built-in
// default of each setting. Made by the sequence loader, which reserves the
// frames right after construction; ResolveSprites then builds the frame
// arrays (one frame per frame number per facing), the shadows, the alphas
// and the bounds once the sprite cache has loaded its files. From then on
// the sequence never changes.
//
// The rules vocabulary of a sequence entry:
//
//     tank:
//         Defaults:
//             Filename: tank.png
//         idle:
//             Facings: 8          # negative: stored in reverse order
//             Length: 4           # "*": every frame from Start on
//         fire:
//             Start: 32
//             Combine:            # frames of several files, in order
//                 muzzle.png:
//                     Start: 0
//                     Length: 2

#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Loaders/SequenceFrameSet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class Object;
class SpriteCache;
class SpriteFrame;
class TextEntry;
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

class SpriteSequenceLoader;

// A setting of a sequence entry: its key and its built-in default.
template <class T>
struct SequenceSetting {
    std::string_view Key;
    T Default;
};

class SpriteSequence : public SpriteSequenceBase {
public:
    // The image's entry of settings shared by all its sequences.
    static constexpr std::string_view DefaultsKey = "Defaults";
    // The length text meaning every frame of the file from the start on.
    static constexpr std::string_view AllFramesMarker = "*";
    // The children of a file-name pattern.
    static constexpr std::string_view PatternStartKey = "Start";
    static constexpr std::string_view PatternCountKey = "Count";
    // Frames a sequence may hold over all its facings, and files a pattern
    // may name: beyond any real animation, and what keeps a mistyped number
    // from taking all memory.
    static constexpr int64_t MaxFrames = 65536;

    static const SequenceSetting<std::string> FileName;
    static const SequenceSetting<std::string> FileNamePattern;
    static const SequenceSetting<int32_t> Start;
    static const SequenceSetting<int32_t> LengthSetting;
    static const SequenceSetting<int32_t> Stride;
    static const SequenceSetting<int32_t> FacingsSetting;
    static const SequenceSetting<int32_t> InterpolatedFacings;
    static const SequenceSetting<int32_t> TickSetting;
    static const SequenceSetting<WorldLength> ZOffsetSetting;
    static const SequenceSetting<int32_t> ZRamp;
    static const SequenceSetting<int32_t> ShadowStart;
    static const SequenceSetting<WorldLength> ShadowZOffsetSetting;
    static const SequenceSetting<std::vector<int32_t>> Frames;
    static const SequenceSetting<bool> IgnoreWorldTint;
    static const SequenceSetting<float> ScaleSetting;
    static const SequenceSetting<bool> Reverses;
    static const SequenceSetting<bool> Transpose;
    static const SequenceSetting<bool> FlipX;
    static const SequenceSetting<bool> FlipY;
    static const SequenceSetting<Float3Vector> Offset;
    static const SequenceSetting<int32_t> BlendMode;
    static const SequenceSetting<std::string> Combine;
    static const SequenceSetting<std::vector<float>> Alpha;
    static const SequenceSetting<bool> AlphaFade;
    static const SequenceSetting<std::string> DepthSprite;
    static const SequenceSetting<int32_t> DepthSpriteFrame;
    static const SequenceSetting<Float2Vector> DepthSpriteOffset;

    // Reads the settings and reserves the depth frame. ContentError, after
    // the location of the offending setting, for facings that are 0, above
    // 1024 or not a power of two; interpolated facings below 2, above 1024,
    // not above the facings or not a power of two; a length below 1; the
    // all-frames length with more than one facing; alpha fade together with
    // an alpha list; a length times facings above MaxFrames. The conversion
    // errors of the data tree pass on.
    SpriteSequence(SpriteCache& cache, SpriteSequenceLoader& loader, std::string image, std::string name,
                   const TextNode& own, const TextNode& defaults);
    ~SpriteSequence() override;

    // The setting from the own entry, else the defaults entry, else its
    // built-in default; the second form also gives the "name:line" of the
    // entry that supplied it (empty for the built-in default).
    template <class T>
    static T LoadSetting(const TextNode& own, const TextNode& defaults, const SequenceSetting<T>& setting);
    template <class T>
    static T LoadSetting(const TextNode& own, const TextNode& defaults, const SequenceSetting<T>& setting,
                         std::string& location);

    // The file frame indices of every facing's run, then (shadow start 0 or
    // more) the same number of shadow indices; none for the all-frames
    // length. IndexOutOfRangeError for a run reaching past the frames list.
    static std::optional<std::vector<int32_t>> CalculateFrameIndices(int32_t start, std::optional<int32_t> length,
                                                                     int32_t stride, int32_t facings,
                                                                     const std::optional<std::vector<int32_t>>& frames,
                                                                     bool transpose, bool reverseFacings,
                                                                     int32_t shadowStart);
    // The frame's rectangle around its offset (empty for a missing frame or
    // an empty sheet rectangle).
    static IntRect FrameRectangle(const SpriteFrame* frame);
    // The rectangle from mirrored edges: a flipped axis has a negative size.
    static IntRect FlipRectangle(const IntRect& rectangle, bool flipX, bool flipY);

    // Reserves the frames of every source; called once, right after
    // construction. tileSet may be null.
    void ReserveSprites(const Object* tileSet, SpriteCache& cache, const TextNode& own, const TextNode& defaults);
    // A second call does nothing. ContentError naming the image and the
    // sequence for a wrong number of alphas, no frames, or frame indices
    // outside the loaded frames; IndexOutOfRangeError for a selection or a
    // shadow outside them.
    void ResolveSprites(const SpriteCache& cache) override;

    std::string_view Name() const override { return name_; }
    const std::string& ImageName() const noexcept { return image_; }
    // Frames per facing. InvalidOperationError before resolution.
    int32_t Length() const override;
    // The interpolated facings when set, else the stored ones.
    int32_t Facings() const override;
    int32_t Tick() const noexcept { return tick_; }
    int32_t FrameTime() const override { return tick_; }
    WorldLength ZOffsetLength() const noexcept { return zOffset_; }
    WorldLength ShadowZOffsetLength() const noexcept { return shadowZOffset_; }
    int32_t ZOffset() const override { return zOffset_.Length; }
    int32_t ShadowZOffset() const override { return shadowZOffset_.Length; }
    bool RendererFlag() const noexcept { return rendererFlag_; }
    bool IgnoresWorldTint() const override { return rendererFlag_; }
    float Scale() const override { return scale_; }
    // The union of every frame's and shadow's rectangle. InvalidOperationError
    // before resolution.
    IntRect Bounds() const;
    using SpriteSequenceBase::Bounds;

    // The stored facing nearest to the angle, 0 at angle 0.
    virtual int16_t GetFacingFrameOffset(TurnAngle facing) const;
    // Frame numbers of the length or more wrap around. InvalidOperationError
    // before resolution and for an empty slot (naming the image, the
    // sequence, the frame and the facing); IndexOutOfRangeError outside the
    // frames.
    std::shared_ptr<const SpriteFrame> GetSprite(int32_t frame, TurnAngle facing) const override;
    const SpriteFrame& SpriteForFrame(int32_t frame) const override;
    // With interpolated facings, the rotation from the nearest stored facing.
    std::pair<std::shared_ptr<const SpriteFrame>, TurnAngle> GetSpriteAndRotation(int32_t frame,
                                                                                  TurnAngle facing) const override;
    // Null without shadow frames.
    std::shared_ptr<const SpriteFrame> GetShadow(int32_t frame, TurnAngle facing) const override;
    // 1 without alphas.
    float AlphaForFrame(int32_t frame) const override;

    const std::vector<SequenceFrameSet>& FrameSets() const noexcept { return frameSets_; }

protected:
    // The sources of one child of the combine entry, read from the child
    // alone; the tile set is for loaders that vary files by it.
    virtual std::vector<SequenceFrameSource> ParseCombineFilenames(const Object* tileSet,
                                                                   const std::optional<std::vector<int32_t>>& frames,
                                                                   const TextEntry& child);
    // The sources of the sequence: the file-name pattern's files, or the
    // named file with the sequence's frame indices.
    virtual std::vector<SequenceFrameSource> ParseFilenames(const Object* tileSet,
                                                            const std::optional<std::vector<int32_t>>& frames,
                                                            const TextNode& own, const TextNode& defaults);

private:
    void EnsureResolved() const;
    std::size_t SlotOf(int32_t frame, TurnAngle facing) const;
    std::shared_ptr<const SpriteFrame> Transform(const std::shared_ptr<const SpriteFrame>& frame,
                                                 const SequenceFrameSet& set, const SpriteFrame* depthFrame) const;

    std::string image_;
    std::string name_;
    std::vector<SequenceFrameSet> frameSets_;

    std::vector<std::shared_ptr<const SpriteFrame>> frames_;
    std::optional<std::vector<std::shared_ptr<const SpriteFrame>>> shadows_;
    std::optional<std::vector<float>> alpha_;
    std::optional<IntRect> bounds_;

    int32_t start_ = 0;
    std::optional<int32_t> length_;
    int32_t stride_ = 0;
    int32_t facings_ = 1;
    std::optional<int32_t> interpolatedFacings_;
    int32_t tick_ = 40;
    WorldLength zOffset_;
    int32_t shadowStart_ = -1;
    WorldLength shadowZOffset_;
    float scale_ = 1;
    bool reverseFacings_ = false;
    bool pingPong_ = false;
    bool transpose_ = false;
    bool rendererFlag_ = false;
    bool alphaFade_ = false;
    std::optional<int32_t> depthToken_;
    Float2Vector depthOffset_;
};

} // namespace Veltor::Common
