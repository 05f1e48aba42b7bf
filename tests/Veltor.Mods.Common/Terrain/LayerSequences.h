/*
 * Builds sprite sequences in memory, without reading an image file. The loader turns each child of
 * an image's entry into one sequence and gathers them in a set, in the order of the text. A
 * sequence creates its frames once in its constructor and afterwards only hands them out, so
 * lookups change no state.
 */
#pragma once

// Sprite sequences made from their settings for the terrain layer tests
// and benchmarks: a sequence file lists images, each with sequences whose
// settings are Length (frames, default 1), Blend (blend mode, default 1)
// and Scale (default 1). Frame n of a sequence is a 4 x 6 sprite at
// (4 n mod 64, 6 (4 n / 64)) of one full-colour sheet per sequence, with
// alpha 1 - n / 100.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceLoader.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceSet.h"
#include "Veltor.Game/Support/Text/InvariantText.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

class LayerSequence final : public SpriteSequenceBase {
public:
    LayerSequence(std::string name, const TextNode& node) : name_(std::move(name)) {
        // Reads a whole number from the node's entry of that key; a missing key gives the
        // fallback.
        auto number = [&](std::string_view key, int32_t fallback) {
            const TextEntry* entry = node.EntryWithKey(key);
            int32_t value = fallback;
            if (entry != nullptr) InvariantText::TryParseInt32(entry->Node().Value().View(), value);
            return value;
        };
        const int32_t length = number("Length", 1);
        const auto blend = static_cast<uint8_t>(number("Blend", 1));
        scale_ = static_cast<float>(number("Scale", 1));
        // The frames of one sequence share this sheet, and two sequences never share one.
        auto sheet = Sheet::CreateSquare(Sheet::FullColourKind, 64);
        // Sixteen frames fill a row: frame 15 lies at (60, 0), frame 16 at (0, 6), frame 17 at (4,
        // 6). Ten rows fit into the 64 pixels, so frame 159 is the last one inside the sheet.
        // Length 0 makes a sequence without frames.
        for (int32_t i = 0; i < length; ++i)
            frames_.push_back(std::make_shared<const SpriteFrame>(sheet, Int2Pair(i * 4 % 64, 6 * (i * 4 / 64)),
                                                                  Int2Pair(4, 6), Float3Vector::Zero,
                                                                  SpriteFrame::FullColourChannel, blend, 0.0f, 1.0f));
    }
    // A frame outside the sequence throws std::out_of_range; a negative one becomes a huge index
    // and throws as well.
    const SpriteFrame& SpriteForFrame(int32_t frame) const override {
        return *frames_.at(static_cast<std::size_t>(frame));
    }
    // The angle is ignored: a frame looks the same from each facing. The caller shares ownership
    // of the frame.
    std::shared_ptr<const SpriteFrame> GetSprite(int32_t frame, TurnAngle) const override {
        return frames_.at(static_cast<std::size_t>(frame));
    }
    float Scale() const override { return scale_; }
    // Computed from the number alone, without a range check: frame 0 gives 1, frame 50 gives 0.5.
    float AlphaForFrame(int32_t frame) const override { return 1.0f - static_cast<float>(frame) / 100.0f; }
    bool IgnoresWorldTint() const override { return false; }
    std::string_view Name() const override { return name_; }
    int32_t Length() const override { return static_cast<int32_t>(frames_.size()); }

private:
    std::string name_;
    float scale_ = 1.0f;
    std::vector<std::shared_ptr<const SpriteFrame>> frames_;
};

class LayerSequenceSet final : public SpriteSequenceSet {
public:
    bool HasSequence(std::string_view name) const override { return GetSequence(name) != nullptr; }
    // Searches in order, so the first of two sequences with equal names wins. An unknown name
    // gives null, on which HasSequence relies.
    std::shared_ptr<SpriteSequenceBase> GetSequence(std::string_view name) const override {
        for (const auto& sequence : sequences)
            if (sequence->Name() == name) return sequence;
        return nullptr;
    }
    std::vector<std::string> SequenceNames() const override {
        std::vector<std::string> names;
        for (const auto& sequence : sequences) names.emplace_back(sequence->Name());
        return names;
    }
    // Public so that the loader can fill it.
    std::vector<std::shared_ptr<SpriteSequenceBase>> sequences;
};

class LayerSequenceLoader final : public SpriteSequenceLoader {
public:
    // The same 64 pixels as the sheets that LayerSequence creates.
    int32_t FullColourSheetSize() const override { return 64; }
    int32_t IndexedSheetSize() const override { return 64; }
    // Uses neither the object nor the sprite cache, as the frames need no file. Names are copied,
    // so the sequences do not depend on the text entries for them.
    std::unique_ptr<SpriteSequenceSet> ParseSequences(const Object*, SpriteCache&, const TextEntry& image) override {
        auto set = std::make_unique<LayerSequenceSet>();
        for (const TextEntry& child : image.Node().Children())
            set->sequences.push_back(std::make_shared<LayerSequence>(std::string(child.Key().View()), child.Node()));
        return set;
    }
};

} // namespace Veltor::Testing
