#pragma once

// Sprite sequences made from their settings, for the tests of animations
// and the effects that play them: a sequence file lists images, each with
// sequences whose settings are Length (frames), Tick (frame time), Shadow
// (1 for a shadow per frame), ZOffset, ShadowZOffset, and Width and Height.
// Frame n is a 4 x 6 sprite (Width x Height when given) at (Width n, 0) of
// one full-colour sheet per sequence.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceLoader.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceSet.h"
#include "Veltor.Game/Support/Text/InvariantText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

// Sequences defined by their settings: Length (frames), Tick (frame time),
// Shadow (true for a shadow per frame), ZOffset, ShadowZOffset and Facings.
class CountedSequence final : public SpriteSequenceBase {
public:
    CountedSequence(std::string name, const TextNode& node) : name_(std::move(name)) {
        auto number = [&](std::string_view key, int32_t fallback) {
            const TextEntry* entry = node.EntryWithKey(key);
            int32_t value = fallback;
            if (entry != nullptr) InvariantText::TryParseInt32(entry->Node().Value().View(), value);
            return value;
        };
        length_ = number("Length", 1);
        frameTime_ = number("Tick", 40);
        zOffset_ = number("ZOffset", 0);
        shadowZOffset_ = number("ShadowZOffset", 0);
        facings_ = number("Facings", 1);
        const int32_t width = number("Width", 4);
        const int32_t height = number("Height", 6);
        auto sheet = Sheet::CreateSquare(Sheet::FullColourKind, 64);
        for (int32_t i = 0; i < length_; ++i)
            sprites_.push_back(std::make_shared<const SpriteFrame>(SpriteFrame::CreateDefaultOffset(
                sheet, {i * width, 0}, {width, height}, SpriteFrame::FullColourChannel, 1)));
        if (number("Shadow", 0) != 0) shadow_ = sprites_.front();
    }
    const SpriteFrame& SpriteForFrame(int32_t frame) const override { return *sprites_.at(frame); }
    std::shared_ptr<const SpriteFrame> GetSprite(int32_t frame, TurnAngle) const override { return sprites_.at(frame); }
    std::shared_ptr<const SpriteFrame> GetShadow(int32_t, TurnAngle) const override { return shadow_; }
    float Scale() const override { return 2; }
    float AlphaForFrame(int32_t frame) const override { return 0.5f + 0.1f * static_cast<float>(frame); }
    bool IgnoresWorldTint() const override { return true; }
    std::string_view Name() const override { return name_; }
    int32_t Length() const override { return length_; }
    int32_t FrameTime() const override { return frameTime_; }
    int32_t Facings() const override { return facings_; }
    int32_t ZOffset() const override { return zOffset_; }
    int32_t ShadowZOffset() const override { return shadowZOffset_; }

private:
    std::string name_;
    int32_t length_ = 1;
    int32_t frameTime_ = 40;
    int32_t zOffset_ = 0;
    int32_t shadowZOffset_ = 0;
    int32_t facings_ = 1;
    std::vector<std::shared_ptr<const SpriteFrame>> sprites_;
    std::shared_ptr<const SpriteFrame> shadow_;
};

class CountedSet final : public SpriteSequenceSet {
public:
    bool HasSequence(std::string_view name) const override { return GetSequence(name) != nullptr; }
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
    std::vector<std::shared_ptr<SpriteSequenceBase>> sequences;
};

class CountedLoader final : public SpriteSequenceLoader {
public:
    int32_t FullColourSheetSize() const override { return 64; }
    int32_t IndexedSheetSize() const override { return 64; }
    std::unique_ptr<SpriteSequenceSet> ParseSequences(const Object*, SpriteCache&, const TextEntry& image) override {
        auto set = std::make_unique<CountedSet>();
        for (const TextEntry& child : image.Node().Children())
            set->sequences.push_back(std::make_shared<CountedSequence>(std::string(child.Key().View()), child.Node()));
        return set;
    }
};

} // namespace Veltor::Testing
