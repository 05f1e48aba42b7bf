/*
 * Turns a sequence's text definition into an ordered list of placed sprites and answers lookups by
 * frame and facing. The constructor reads and checks the settings, ReserveSprites then asks the
 * sprite cache for the files and keeps a frame set per source, and ResolveSprites builds the
 * frames, shadows, alpha values and bounds from what the cache delivers. The sprite lookups depend
 * on that last step, and bounds_ having a value marks it as done. Frames are stored facing by
 * facing, each facing holding one run of the sequence's length; CalculateFrameIndices writes that
 * layout and SlotOf reads it.
 */
#include "Veltor.Mods.Common/Loaders/SpriteSequence.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/Sprites/SpriteCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrameWithSecondary.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/FacingMath.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace Veltor::Common {

const SequenceSetting<std::string> SpriteSequence::FileName{"Filename", {}};
const SequenceSetting<std::string> SpriteSequence::FileNamePattern{"FilenamePattern", {}};
const SequenceSetting<int32_t> SpriteSequence::Start{"Start", 0};
const SequenceSetting<int32_t> SpriteSequence::LengthSetting{"Length", 1};
const SequenceSetting<int32_t> SpriteSequence::Stride{"Stride", 1};
const SequenceSetting<int32_t> SpriteSequence::FacingsSetting{"Facings", 1};
const SequenceSetting<int32_t> SpriteSequence::InterpolatedFacings{"InterpolatedFacings", 0};
const SequenceSetting<int32_t> SpriteSequence::TickSetting{"Tick", 40};
const SequenceSetting<WorldLength> SpriteSequence::ZOffsetSetting{"ZOffset", WorldLength(0)};
const SequenceSetting<int32_t> SpriteSequence::ZRamp{"ZRamp", 0};
// A negative start means the sequence has no shadow frames.
const SequenceSetting<int32_t> SpriteSequence::ShadowStart{"ShadowStart", -1};
const SequenceSetting<WorldLength> SpriteSequence::ShadowZOffsetSetting{"ShadowZOffset", WorldLength(-5)};
const SequenceSetting<std::vector<int32_t>> SpriteSequence::Frames{"Frames", {}};
const SequenceSetting<bool> SpriteSequence::IgnoreWorldTint{"IgnoreWorldTint", false};
const SequenceSetting<float> SpriteSequence::ScaleSetting{"Scale", 1.0f};
const SequenceSetting<bool> SpriteSequence::Reverses{"Reverses", false};
const SequenceSetting<bool> SpriteSequence::Transpose{"Transpose", false};
const SequenceSetting<bool> SpriteSequence::FlipX{"FlipX", false};
const SequenceSetting<bool> SpriteSequence::FlipY{"FlipY", false};
const SequenceSetting<Float3Vector> SpriteSequence::Offset{"Offset", Float3Vector::Zero};
const SequenceSetting<int32_t> SpriteSequence::BlendMode{"BlendMode", SpriteFrame::DefaultBlendMode};
const SequenceSetting<std::string> SpriteSequence::Combine{"Combine", {}};
const SequenceSetting<std::vector<float>> SpriteSequence::Alpha{"Alpha", {}};
const SequenceSetting<bool> SpriteSequence::AlphaFade{"AlphaFade", false};
const SequenceSetting<std::string> SpriteSequence::DepthSprite{"DepthSprite", {}};
const SequenceSetting<int32_t> SpriteSequence::DepthSpriteFrame{"DepthSpriteFrame", 0};
const SequenceSetting<Float2Vector> SpriteSequence::DepthSpriteOffset{"DepthSpriteOffset", Float2Vector::Zero};

namespace {

// An entry in the sequence's own node hides the default one, even if its value is empty; null
// means neither has it.
const TextEntry* FindSetting(const TextNode& own, const TextNode& defaults, std::string_view key) {
    if (const TextEntry* entry = own.EntryWithKey(key)) return entry;
    return defaults.EntryWithKey(key);
}

// Messages of definition errors start with the setting's location.
std::string At(const std::string& location, const std::string& message) {
    return location.empty() ? message : fmt::format("{}: {}", location, message);
}

bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }

// Passed as the defaults for nested nodes, so that a combined child or a pattern does not inherit
// from the sequence's defaults.
const TextNode& EmptyNode() {
    static const TextNode node;
    return node;
}

// The length text of an entry, absent when neither entry has one.
std::optional<std::string_view> RawLength(const TextNode& own, const TextNode& defaults) {
    // The text is returned unparsed because it may be the marker for all frames, which callers
    // must tell apart before they read a number.
    const TextEntry* entry = FindSetting(own, defaults, SpriteSequence::LengthSetting.Key);
    if (entry == nullptr) return std::nullopt;
    return entry->Node().Value().View();
}

std::optional<std::vector<int32_t>> OptionalFrames(const TextNode& own, const TextNode& defaults) {
    // An absent list and an empty one differ: without a list the frames are counted from the start
    // setting, while an empty list has none to pick.
    if (FindSetting(own, defaults, SpriteSequence::Frames.Key) == nullptr) return std::nullopt;
    return SpriteSequence::LoadSetting(own, defaults, SpriteSequence::Frames);
}

std::vector<int32_t> Range(int32_t start, int32_t count) {
    // Tested before the list grows; a count of 0 or less gives an empty list. Start 4 and count 3
    // give 4, 5, 6.
    if (count > SpriteSequence::MaxFrames)
        throw ContentError(fmt::format("{} {} is more than {} frames.", SpriteSequence::LengthSetting.Key, count,
                                       SpriteSequence::MaxFrames));
    std::vector<int32_t> result;
    for (int32_t i = 0; i < count; ++i) result.push_back(start + i);
    return result;
}

// Formats a file-name pattern with its one number: every "{0}" or "{0:...}"
// placeholder becomes the number (the suffix is a zero-padded width, "D3").
std::string FormatPattern(std::string_view pattern, int32_t number) {
    std::string result;
    std::size_t at = 0;
    // For the number 7, "a{0:D3}.png" has the inner text ":D3", so the width is 3 and the result
    // is "a007.png".
    while (at < pattern.size()) {
        std::size_t open = pattern.find("{0", at);
        if (open == std::string_view::npos) break;
        std::size_t close = pattern.find('}', open);
        std::string_view inner =
            close == std::string_view::npos ? std::string_view() : pattern.substr(open + 2, close - open - 2);
        // An unclosed placeholder or one such as "{01}" is plain text: its first two characters
        // are copied and the search goes on behind them.
        if (close == std::string_view::npos || (!inner.empty() && inner.front() != ':')) {
            result.append(pattern.substr(at, open + 2 - at));
            at = open + 2;
            continue;
        }
        result.append(pattern.substr(at, open - at));
        int32_t width = 0;
        if (inner.size() > 2 && (inner[1] == 'D' || inner[1] == 'd'))
            width = TypedObjectLoader::ParseFieldValueAs<int32_t>("pattern width", inner.substr(2));
        // The clamp keeps a huge or negative width in the text from reaching the formatter.
        result += fmt::format("{:0{}}", number, std::clamp(width, 0, 32));
        at = close + 1;
    }
    result.append(pattern.substr(at));
    return result;
}

} // namespace

// Parses the entry FindSetting picks and reports its location for error messages; the location is
// emptied when the default is used, and At then leaves the prefix out.
template <class T>
T SpriteSequence::LoadSetting(const TextNode& own, const TextNode& defaults, const SequenceSetting<T>& setting,
                              std::string& location) {
    const TextEntry* entry = FindSetting(own, defaults, setting.Key);
    if (entry == nullptr) {
        location.clear();
        return setting.Default;
    }
    location = entry->Location().ToString();
    return TypedObjectLoader::ParseFieldValueAs<T>(setting.Key, entry->Node().Value().View());
}

template <class T>
T SpriteSequence::LoadSetting(const TextNode& own, const TextNode& defaults, const SequenceSetting<T>& setting) {
    std::string location;
    return LoadSetting(own, defaults, setting, location);
}

template int32_t SpriteSequence::LoadSetting(const TextNode&, const TextNode&, const SequenceSetting<int32_t>&);
template bool SpriteSequence::LoadSetting(const TextNode&, const TextNode&, const SequenceSetting<bool>&);
template std::string SpriteSequence::LoadSetting(const TextNode&, const TextNode&, const SequenceSetting<std::string>&);

// Reads the settings first and checks them afterwards, because several limits depend on two
// settings at once. The depth sprite is reserved here already, while the frames themselves wait
// for ReserveSprites.
SpriteSequence::SpriteSequence(SpriteCache& cache, SpriteSequenceLoader& /*loader*/, std::string image,
                               std::string name, const TextNode& own, const TextNode& defaults)
    : image_(std::move(image)), name_(std::move(name)) {
    start_ = LoadSetting(own, defaults, Start);

    std::string lengthLocation;
    std::optional<std::string_view> lengthText = RawLength(own, defaults);
    // With the marker, length_ stays empty until ResolveSprites knows how many frames there are.
    if (!lengthText || *lengthText != AllFramesMarker)
        length_ = LoadSetting(own, defaults, LengthSetting, lengthLocation);
    // Has to follow length_, which replaces a missing stride: a length of 6 then puts facing 1 six
    // frames after facing 0, without a gap.
    if (FindSetting(own, defaults, Stride.Key) != nullptr)
        stride_ = LoadSetting(own, defaults, Stride);
    else
        stride_ = length_.value_or(1);

    std::string facingsLocation;
    facings_ = LoadSetting(own, defaults, FacingsSetting, facingsLocation);
    std::string interpolatedLocation;
    if (FindSetting(own, defaults, InterpolatedFacings.Key) != nullptr)
        interpolatedFacings_ = LoadSetting(own, defaults, InterpolatedFacings, interpolatedLocation);

    tick_ = LoadSetting(own, defaults, TickSetting);
    zOffset_ = LoadSetting(own, defaults, ZOffsetSetting);
    shadowStart_ = LoadSetting(own, defaults, ShadowStart);
    shadowZOffset_ = LoadSetting(own, defaults, ShadowZOffsetSetting);
    rendererFlag_ = LoadSetting(own, defaults, IgnoreWorldTint);
    scale_ = LoadSetting(own, defaults, ScaleSetting);
    pingPong_ = LoadSetting(own, defaults, Reverses);
    transpose_ = LoadSetting(own, defaults, Transpose);
    if (FindSetting(own, defaults, Alpha.Key) != nullptr) alpha_ = LoadSetting(own, defaults, Alpha);
    std::string fadeLocation;
    alphaFade_ = LoadSetting(own, defaults, AlphaFade, fadeLocation);

    std::string depthLocation;
    std::string depthImage = LoadSetting(own, defaults, DepthSprite, depthLocation);
    if (!depthImage.empty())
        depthToken_ = cache.Reserve(depthImage, std::vector<int32_t>{LoadSetting(own, defaults, DepthSpriteFrame)},
                                    depthLocation);
    depthOffset_ = LoadSetting(own, defaults, DepthSpriteOffset);

    // A negative count means the facings are stored in the opposite turning order: -8 becomes 8
    // with reverseFacings_ set. The sign is removed before the range checks, which test the count
    // itself.
    if (facings_ < 0) {
        reverseFacings_ = true;
        facings_ = -facings_;
    }

    if (facings_ == 0 || facings_ > 1024 || !IsPowerOfTwo(facings_))
        throw ContentError(At(facingsLocation, fmt::format("{} must be a power of two from 1 to 1024, not {}.",
                                                           FacingsSetting.Key, facings_)));
    if (interpolatedFacings_) {
        // With 8 stored facings, 32 is accepted, while 8 (not above it) and 24 (no power of two)
        // are refused.
        int32_t n = *interpolatedFacings_;
        if (n < 2 || n > 1024 || n <= facings_ || !IsPowerOfTwo(n))
            throw ContentError(
                At(interpolatedLocation, fmt::format("{} ({}) must be a power of two above {} ({}) and at most 1024. "
                                                     "The frames of the stored facings are turned to draw the others.",
                                                     InterpolatedFacings.Key, n, FacingsSetting.Key, facings_)));
    }
    if (length_ && *length_ < 1)
        throw ContentError(
            At(lengthLocation, fmt::format("{} must be at least 1, not {}.", LengthSetting.Key, *length_)));
    // The product is taken in 64 bits, so two large factors cannot wrap below the limit.
    if (length_ && static_cast<int64_t>(*length_) * facings_ > MaxFrames)
        throw ContentError(At(lengthLocation, fmt::format("{} {} with {} facings is more than {} frames.",
                                                          LengthSetting.Key, *length_, facings_, MaxFrames)));
    // An open length is settled from the number of loaded frames, which does not tell how to
    // divide them between facings.
    if (!length_ && facings_ > 1)
        throw ContentError(At(facingsLocation, fmt::format("The length '{}' (every frame) needs a single facing, "
                                                           "not {}.",
                                                           AllFramesMarker, facings_)));
    if (alphaFade_ && alpha_)
        throw ContentError(At(fadeLocation, fmt::format("{} and {} cannot both be given.", AlphaFade.Key, Alpha.Key)));
}

SpriteSequence::~SpriteSequence() = default;

// Lists frame numbers facing by facing, each with length entries. With start 10, length 3, stride
// 3 and 2 facings the result is 10, 11, 12, 13, 14, 15; transposed it is 10, 12, 14, 11, 13, 15.
// ParseFilenames uses it to tell the cache which frames to load, and ResolveSprites to order the
// loaded ones. No length gives no list, which stands for the whole file.
std::optional<std::vector<int32_t>>
SpriteSequence::CalculateFrameIndices(int32_t start, std::optional<int32_t> length, int32_t stride, int32_t facings,
                                      const std::optional<std::vector<int32_t>>& frames, bool transpose,
                                      bool reverseFacings, int32_t shadowStart) {
    if (!length) return std::nullopt;
    std::vector<int32_t> result;
    for (int32_t i = 0; i < facings; ++i) {
        // Reversal keeps facing 0 in place: 4 facings are taken in the order 0, 3, 2, 1. The
        // remainder turns the 4 of the first step into 0.
        const int32_t m = reverseFacings ? (facings - i) % facings : i;
        for (int32_t j = 0; j < *length; ++j) {
            const int32_t k = transpose ? m + j * facings : stride * m + j;
            if (frames) {
                // With a frame list, k is a position in that list and start is not added; the
                // check refuses a list too short for the length, stride and facings.
                if (k < 0 || static_cast<std::size_t>(k) >= frames->size())
                    throw IndexOutOfRangeError(
                        fmt::format("The frame {} lies outside the {} frames listed.", k, frames->size()));
                result.push_back((*frames)[static_cast<std::size_t>(k)]);
            } else {
                result.push_back(k + start);
            }
        }
    }
    if (shadowStart >= 0) {
        // The count is fixed before the loop because the loop appends to the same list. With start
        // 10 and shadowStart 40 the frame 12 brings in 42.
        const std::size_t count = result.size();
        for (std::size_t i = 0; i < count; ++i) result.push_back(result[i] + (shadowStart - start));
    }
    return result;
}

// Gives the frame's extent relative to the sequence's origin. The offset is the frame's centre, so
// a size of 20 at offset 0 starts at -10. A null or empty frame gives the empty rectangle.
IntRect SpriteSequence::FrameRectangle(const SpriteFrame* frame) {
    if (frame == nullptr || frame->Bounds().Width == 0 || frame->Bounds().Height == 0) return IntRect::Empty;
    // Mirrored frames keep a negative sheet size; their extent on screen is
    // the same as unmirrored.
    const int32_t width = std::abs(frame->Bounds().Width), height = std::abs(frame->Bounds().Height);
    return IntRect(SaturatingCast<int32_t>(frame->Offset().X - frame->Size().X / 2),
                   SaturatingCast<int32_t>(frame->Offset().Y - frame->Size().Y / 2), width, height);
}

// Swaps the edges instead of moving the rectangle: X 10 and width 20 become X 30 and width -20.
// The negative size is how Transform stores a mirrored frame, and flipping twice restores the
// original.
IntRect SpriteSequence::FlipRectangle(const IntRect& r, bool flipX, bool flipY) {
    const int32_t left = flipX ? r.X + r.Width : r.X;
    const int32_t right = flipX ? r.X : r.X + r.Width;
    const int32_t top = flipY ? r.Y + r.Height : r.Y;
    const int32_t bottom = flipY ? r.Y : r.Y + r.Height;
    return IntRect(left, top, right - left, bottom - top);
}

std::vector<SequenceFrameSource> SpriteSequence::ParseFilenames(const Object*,
                                                                const std::optional<std::vector<int32_t>>& frames,
                                                                const TextNode& own, const TextNode& defaults) {
    std::vector<SequenceFrameSource> sources;
    const TextEntry* pattern = FindSetting(own, defaults, FileNamePattern.Key);
    // A pattern that is present but empty falls through to the file name.
    if (pattern != nullptr && !pattern->Node().Value().View().empty()) {
        const TextNode& children = pattern->Node();
        // Start and count are read from beneath the pattern entry, not from the sequence; 5 and 3
        // name the files 5, 6 and 7, and each supplies its frame 0.
        const int32_t first = LoadSetting(children, EmptyNode(), SequenceSetting<int32_t>{PatternStartKey, 0});
        const int32_t count = LoadSetting(children, EmptyNode(), SequenceSetting<int32_t>{PatternCountKey, 1});
        if (count > MaxFrames)
            throw ContentError(At(pattern->Location().ToString(),
                                  fmt::format("{} {} names more than {} files.", PatternCountKey, count, MaxFrames)));
        // The end is computed in 64 bits, as first + count may not fit in 32; a count of 0 or less
        // adds no files.
        for (int64_t i = first; i < static_cast<int64_t>(first) + count; ++i)
            sources.push_back({FormatPattern(pattern->Node().Value().View(), static_cast<int32_t>(i)),
                               std::vector<int32_t>{0}, std::vector<int32_t>{0}, pattern->Location().ToString()});
        return sources;
    }
    std::string location;
    std::string file = LoadSetting(own, defaults, FileName, location);
    // The frames to load are worked out with facings and shadows, while the selection stays the
    // plain list, since ResolveSprites applies the order itself.
    sources.push_back(
        {std::move(file),
         CalculateFrameIndices(start_, length_, stride_, facings_, frames, transpose_, reverseFacings_, shadowStart_),
         frames, std::move(location)});
    return sources;
}

std::vector<SequenceFrameSource>
SpriteSequence::ParseCombineFilenames(const Object*, const std::optional<std::vector<int32_t>>& frames,
                                      const TextEntry& child) {
    const TextNode& node = child.Node();
    std::string location;
    std::string file = LoadSetting(node, EmptyNode(), FileName, location);
    // An explicit list wins over start and length. The same numbers serve for loading and
    // selecting; with the marker for all frames both stay absent and the whole file is used.
    std::optional<std::vector<int32_t>> selection = frames;
    if (!selection) {
        std::optional<std::string_view> lengthText = RawLength(node, EmptyNode());
        if (!lengthText || *lengthText != AllFramesMarker)
            selection = Range(LoadSetting(node, EmptyNode(), Start), LoadSetting(node, EmptyNode(), LengthSetting));
    }
    return {SequenceFrameSource{std::move(file), selection, selection, std::move(location)}};
}

// Must run before ResolveSprites, which walks frameSets_ in the order they are added here; that
// order numbers the frames of combined files one after another.
void SpriteSequence::ReserveSprites(const Object* tileSet, SpriteCache& cache, const TextNode& own,
                                    const TextNode& defaults) {
    const std::optional<std::vector<int32_t>> frames = OptionalFrames(own, defaults);
    const bool flipX = LoadSetting(own, defaults, FlipX);
    const bool flipY = LoadSetting(own, defaults, FlipY);
    const float zRamp = static_cast<float>(LoadSetting(own, defaults, ZRamp));
    const Float3Vector offset = LoadSetting(own, defaults, Offset);
    const int32_t blend = LoadSetting(own, defaults, BlendMode);
    // Checked before the cast to eight bits, which would turn 256 into 0.
    if (blend < 0 || blend > 255) throw ContentError(fmt::format("{} must be 0 to 255, not {}.", BlendMode.Key, blend));
    const auto blendMode = static_cast<uint8_t>(blend);

    // Ties the cache's token to the placement of one source; the ramp and blend mode are the
    // sequence's own, also for combined children.
    auto reserve = [&](const SequenceFrameSource& source, Float3Vector setOffset, bool setFlipX, bool setFlipY) {
        SequenceFrameSet set;
        set.Selection = source.Selection;
        set.Token = cache.Reserve(source.FileName, source.FramesToLoad, source.Location);
        set.Offset = setOffset;
        set.FlipX = setFlipX;
        set.FlipY = setFlipY;
        set.ZRamp = zRamp;
        set.BlendMode = blendMode;
        frameSets_.push_back(std::move(set));
    };

    // Looked up in the sequence's own node, so combined files are not taken from the defaults.
    // When present, it replaces the file name and the pattern.
    if (const TextEntry* combine = own.EntryWithKey(Combine.Key)) {
        for (const TextEntry& child : combine->Node().Children()) {
            const TextNode& node = child.Node();
            const Float3Vector childOffset = LoadSetting(node, EmptyNode(), Offset);
            const bool childFlipX = LoadSetting(node, EmptyNode(), FlipX);
            const bool childFlipY = LoadSetting(node, EmptyNode(), FlipY);
            const std::optional<std::vector<int32_t>> childFrames = OptionalFrames(node, EmptyNode());
            // Offsets add up, and a flip on both the sequence and the child cancels out.
            for (const SequenceFrameSource& source : ParseCombineFilenames(tileSet, childFrames, child))
                reserve(source,
                        Float3Vector(offset.X + childOffset.X, offset.Y + childOffset.Y, offset.Z + childOffset.Z),
                        flipX != childFlipX, flipY != childFlipY);
        }
        return;
    }
    for (const SequenceFrameSource& source : ParseFilenames(tileSet, frames, own, defaults))
        reserve(source, offset, flipX, flipY);
}

// Places a cached frame by its set and returns a new frame; the cached one is not changed. Null
// stays null, so positions in the list still match.
std::shared_ptr<const SpriteFrame> SpriteSequence::Transform(const std::shared_ptr<const SpriteFrame>& frame,
                                                             const SequenceFrameSet& set,
                                                             const SpriteFrame* depthFrame) const {
    if (frame == nullptr) return nullptr;
    const Float3Vector& own = frame->Offset();
    // Mirroring also moves the frame's own offset to the other side: an offset of 3 in a set at 10
    // gives 13, or 7 when flipped.
    const float x = set.Offset.X + (set.FlipX ? -own.X : own.X);
    const float y = set.Offset.Y + (set.FlipY ? -own.Y : own.Y);
    // The ramp works on the final y, set offset and flip included: y 10 with a ramp of 2 adds 20.
    const float z = set.Offset.Z + own.Z + y * set.ZRamp;
    const IntRect flipped = FlipRectangle(frame->Bounds(), set.FlipX, set.FlipY);
    SpriteFrame placed(frame->GetSheet(), Int2Pair(flipped.X, flipped.Y), Int2Pair(flipped.Width, flipped.Height),
                       Float3Vector(x, y, z), frame->Channel(), set.BlendMode, set.ZRamp, 1.0f);
    if (depthFrame == nullptr) return std::make_shared<SpriteFrame>(std::move(placed));

    // The secondary region has the size of the main frame and is centred on the depth frame, moved
    // by the frame's own offset and depthOffset_. A depth frame at X 100 and 64 wide has its
    // centre at 132, so with zero offsets a 20 wide frame covers 122 to 142. Halving drops an odd
    // pixel: a width of 21 gives a region 20 wide.
    const IntRect& d = depthFrame->Bounds();
    const int32_t hw = frame->Bounds().Width / 2, hh = frame->Bounds().Height / 2;
    const int32_t cx = (2 * d.X + d.Width) / 2 + SaturatingCast<int32_t>(own.X + depthOffset_.X);
    const int32_t cy = (2 * d.Y + d.Height) / 2 + SaturatingCast<int32_t>(own.Y + depthOffset_.Y);
    return std::make_shared<SpriteFrameWithSecondary>(placed, depthFrame->GetSheet(), Int2Pair(cx - hw, cy - hh),
                                                      Int2Pair(2 * hw, 2 * hh), depthFrame->Channel());
}

// Builds the final lists in locals and stores them at the end. A second call returns at once,
// which matters because the length and alpha read from the settings are replaced by the final
// ones.
void SpriteSequence::ResolveSprites(const SpriteCache& cache) {
    if (bounds_) return;

    std::shared_ptr<const SpriteFrame> depthFrame;
    if (depthToken_)
        for (const std::shared_ptr<const SpriteFrame>& frame : cache.Resolve(*depthToken_))
            if (frame != nullptr) {
                depthFrame = frame;
                break;
            }

    std::vector<std::shared_ptr<const SpriteFrame>> all;
    for (const SequenceFrameSet& set : frameSets_) {
        const SpriteCache::Sprites& loaded = cache.Resolve(set.Token);
        std::vector<std::shared_ptr<const SpriteFrame>> picked;
        // A selection picks by frame number and may repeat or reorder frames; without one the
        // whole list is kept, and start_ counts from its first entry.
        if (set.Selection) {
            for (int32_t index : *set.Selection) {
                if (index < 0 || static_cast<std::size_t>(index) >= loaded.size())
                    throw IndexOutOfRangeError(fmt::format("{}.{}: the frame {} lies outside the file's {} frames.",
                                                           image_, name_, index, loaded.size()));
                picked.push_back(loaded[static_cast<std::size_t>(index)]);
            }
        } else {
            picked = loaded;
        }
        for (const std::shared_ptr<const SpriteFrame>& frame : picked)
            all.push_back(Transform(frame, set, depthFrame.get()));
    }

    // An open length runs from the start to the last frame: 12 frames with start 2 give 10.
    int32_t length = length_.value_or(static_cast<int32_t>(all.size()) - start_);

    std::optional<std::vector<float>> alpha = alpha_;
    if (alpha) {
        if (alpha->size() == 1) {
            alpha = std::vector<float>(static_cast<std::size_t>(std::max(length, 0)), alpha->front());
        } else if (alpha->size() != static_cast<std::size_t>(length)) {
            throw ContentError(fmt::format("{}.{}: {} needs one value or {} values (the length), not {}.", image_,
                                           name_, Alpha.Key, length, alpha->size()));
        }
    } else if (alphaFade_) {
        // A single frame stays opaque: there is nothing to fade between.
        std::vector<float> fade;
        // A length of 5 fades through 1, 0.75, 0.5, 0.25 and 0.
        for (int32_t i = 0; i < length; ++i)
            fade.push_back(length > 1 ? 1.0f - static_cast<float>(i) / static_cast<float>(length - 1) : 1.0f);
        alpha = std::move(fade);
    }

    // The numbers are now positions in the combined list, so no frame list is passed. The -1
    // leaves shadows out; they are derived from the finished list below.
    std::vector<int32_t> indices = CalculateFrameIndices(start_, length, length_ ? stride_ : length, facings_,
                                                         std::nullopt, transpose_, reverseFacings_, -1)
                                       .value_or(std::vector<int32_t>{});

    // Neither end is repeated: 0 1 2 3 becomes 0 1 2 3 2 1, six entries or 2 * 4 - 2. Two frames
    // would come out unchanged, and a length of 1 must stay out because the formula would give 0.
    if (pingPong_ && length > 2) {
        // Each facing's run goes forwards and back, so every facing keeps a
        // run of the doubled length.
        std::vector<int32_t> bounced;
        for (int32_t f = 0; f < facings_; ++f) {
            const auto run = indices.begin() + static_cast<std::ptrdiff_t>(f) * length;
            bounced.insert(bounced.end(), run, run + length);
            for (int32_t j = length - 2; j >= 1; --j) bounced.push_back(run[j]);
        }
        indices = std::move(bounced);
        // Alpha is mirrored the same way, or its entries would no longer match the frames.
        if (alpha) {
            std::vector<float> back(*alpha);
            for (int32_t j = length - 2; j >= 1; --j) back.push_back((*alpha)[static_cast<std::size_t>(j)]);
            alpha = std::move(back);
        }
        length = 2 * length - 2;
    }

    // Comes before the search for the extremes, whose iterators cannot be dereferenced for an
    // empty list.
    if (indices.empty()) throw ContentError(fmt::format("{}.{}: the sequence has no frames.", image_, name_));
    const auto [low, high] = std::minmax_element(indices.begin(), indices.end());
    if (*low < 0 || static_cast<std::size_t>(*high) >= all.size())
        throw ContentError(fmt::format("{}.{}: the frames {} to {} do not all lie within the {} frames loaded.", image_,
                                       name_, *low, *high, all.size()));

    std::vector<std::shared_ptr<const SpriteFrame>> frames;
    frames.reserve(indices.size());
    for (int32_t index : indices) frames.push_back(all[static_cast<std::size_t>(index)]);

    std::optional<std::vector<std::shared_ptr<const SpriteFrame>>> shadows;
    if (shadowStart_ >= 0) {
        shadows.emplace();
        for (int32_t index : indices) {
            // Works from the bounced indices, so shadows line up slot for slot with the frames:
            // index 12 with start 10 and shadowStart 40 gives 42.
            const int32_t shadow = index - start_ + shadowStart_;
            if (shadow < 0 || static_cast<std::size_t>(shadow) >= all.size())
                throw IndexOutOfRangeError(fmt::format("{}.{}: the shadow frame {} lies outside the {} frames loaded.",
                                                       image_, name_, shadow, all.size()));
            shadows->push_back(all[static_cast<std::size_t>(shadow)]);
        }
    }

    std::optional<IntRect> bounds;
    auto include = [&bounds](const SpriteFrame* frame) {
        const IntRect r = FrameRectangle(frame);
        bounds = bounds ? IntRect::Union(*bounds, r) : r;
    };
    for (const auto& frame : frames) include(frame.get());
    if (shadows)
        for (const auto& frame : *shadows) include(frame.get());

    // Stored after the checks above, so a call that fails one of them leaves the sequence
    // unresolved.
    length_ = length;
    alpha_ = std::move(alpha);
    frames_ = std::move(frames);
    shadows_ = std::move(shadows);
    bounds_ = bounds.value_or(IntRect::Empty);
}

void SpriteSequence::EnsureResolved() const {
    if (!bounds_)
        throw InvalidOperationError(
            fmt::format("The sequence {}.{} was used before its frames were loaded.", image_, name_));
}

// After resolving, this is the length with the way back included: 4 frames that reverse report 6.
int32_t SpriteSequence::Length() const {
    EnsureResolved();
    return *length_;
}

// Reports the interpolated count when there is one; picking a stored frame uses facings_ instead.
int32_t SpriteSequence::Facings() const { return interpolatedFacings_.value_or(facings_); }

IntRect SpriteSequence::Bounds() const {
    EnsureResolved();
    return *bounds_;
}

// Rounds to the nearest stored facing by adding half a step. With 8 facings the step is 128: angle
// 100 gives 164 / 128 = 1, and angle 1000 wraps to 40 and gives 0.
int16_t SpriteSequence::GetFacingFrameOffset(TurnAngle facing) const {
    const auto step = static_cast<int16_t>(Divide(1024, facings_));
    if (step == 0) throw DivideByZeroError("The sequence's facing step is zero.");
    return static_cast<int16_t>(((facing.Angle() + step / 2) & 1023) / step);
}

// Needs the resolved length. The frame wraps within its run: length 6, frame 8 and facing 2 give 2
// + 12 = 14.
std::size_t SpriteSequence::SlotOf(int32_t frame, TurnAngle facing) const {
    const int32_t length = *length_;
    const int32_t index = frame % length + length * GetFacingFrameOffset(facing);
    if (index < 0 || static_cast<std::size_t>(index) >= frames_.size())
        throw IndexOutOfRangeError(fmt::format("{}.{}: the frame {} at facing {} lies outside the {} frames.", image_,
                                               name_, frame, facing.Angle(), frames_.size()));
    return static_cast<std::size_t>(index);
}

std::shared_ptr<const SpriteFrame> SpriteSequence::GetSprite(int32_t frame, TurnAngle facing) const {
    EnsureResolved();
    const std::shared_ptr<const SpriteFrame>& sprite = frames_[SlotOf(frame, facing)];
    // Null entries are accepted while the list is built and refused here, when one is asked for.
    if (sprite == nullptr)
        throw InvalidOperationError(fmt::format("The sequence {}.{} has no sprite for the frame {} at facing {}.",
                                                image_, name_, frame, facing.Angle()));
    return sprite;
}

// frames_ keeps the frame alive after the temporary pointer is gone, so the reference stays valid.
const SpriteFrame& SpriteSequence::SpriteForFrame(int32_t frame) const { return *GetSprite(frame, TurnAngle::Zero); }

std::pair<std::shared_ptr<const SpriteFrame>, TurnAngle> SpriteSequence::GetSpriteAndRotation(int32_t frame,
                                                                                              TurnAngle facing) const {
    TurnAngle rotation = TurnAngle::Zero;
    if (interpolatedFacings_) rotation = QuantizeResidualFacing(facing.Angle(), facings_, *interpolatedFacings_);
    return {GetSprite(frame, facing), rotation};
}

std::shared_ptr<const SpriteFrame> SpriteSequence::GetShadow(int32_t frame, TurnAngle facing) const {
    // shadows_ is filled by ResolveSprites, so null is returned before that as well as for a
    // sequence without shadows. Its size equals that of frames_, which lets SlotOf check both.
    if (!shadows_) return nullptr;
    const std::shared_ptr<const SpriteFrame>& shadow = (*shadows_)[SlotOf(frame, facing)];
    if (shadow == nullptr)
        throw InvalidOperationError(fmt::format("The sequence {}.{} is missing the shadow frame {} at facing {}.",
                                                image_, name_, frame, facing.Angle()));
    return shadow;
}

// Fully opaque without alpha. Unlike SlotOf this does not wrap, so the frame must lie below the
// number of values.
float SpriteSequence::AlphaForFrame(int32_t frame) const {
    if (!alpha_) return 1.0f;
    if (frame < 0 || static_cast<std::size_t>(frame) >= alpha_->size())
        throw IndexOutOfRangeError(
            fmt::format("{}.{}: the frame {} has no alpha (there are {}).", image_, name_, frame, alpha_->size()));
    return (*alpha_)[static_cast<std::size_t>(frame)];
}

} // namespace Veltor::Common
