#pragma once

// Small rule sets and sequence sets for the lint check tests: descriptors
// made of configuration objects, weapons with projectiles, and a sequence
// set whose images list sequence names only.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceLoader.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"

#include "TestSupport/Graphics/TestFrames.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Testing {

struct LintLines {
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
    // Both handlers capture this, so they append to the object they were created in. A copied
    // LintLines would carry handlers that still write to the original, so pass it by reference and
    // keep it alive while the handlers are in use.
    std::function<void(std::string_view)> OnError = [this](std::string_view m) { Errors.emplace_back(m); };
    std::function<void(std::string_view)> OnWarning = [this](std::string_view m) { Warnings.emplace_back(m); };
};

// An image's sequences are the keys of its children; no frames.
class NamedSequenceSet final : public SpriteSequenceSet {
public:
    bool HasSequence(std::string_view name) const override {
        for (const std::string& n : names)
            if (n == name) return true;
        return false;
    }
    // Null even for a name that HasSequence accepts, so code under test may ask about names but
    // must not use a sequence.
    std::shared_ptr<SpriteSequenceBase> GetSequence(std::string_view) const override { return nullptr; }
    std::vector<std::string> SequenceNames() const override { return names; }
    std::vector<std::string> names;
};

class NamedSequenceLoader final : public SpriteSequenceLoader {
public:
    int32_t FullColourSheetSize() const override { return 64; }
    int32_t IndexedSheetSize() const override { return 32; }
    std::unique_ptr<SpriteSequenceSet> ParseSequences(const Object*, SpriteCache&, const TextEntry& image) override {
        auto set = std::make_unique<NamedSequenceSet>();
        // Children "idle" and "run" under an image give the names {"idle", "run"}, in that order;
        // a repeated key would be listed twice.
        for (const TextEntry& child : image.Node().Children()) set->names.emplace_back(child.Key().View());
        return set;
    }
};

// The sequences of a data-tree text ("image:\n    sequence:\n").
struct LintSequences {
    explicit LintSequences(std::string_view text) {
        // The content keeps the address of a sibling member. That address stays good because the
        // struct can be neither copied nor moved, given its unique_ptr and its declared
        // destructor.
        content.sequenceLoader = &loader;
        content.sequenceFiles = {"sequences.yaml"};
        content.files.Set("sequences.yaml", std::string(text));
        // Made last, once the content has its loader, file list and file text.
        cache = std::make_unique<SequenceCache>(content.Files(), content, nullptr, nullptr);
    }
    // Disposes of the cache while the content and loader it was built on still exist.
    ~LintSequences() { cache->Dispose(); }

    TestGraphicsContent content;
    NamedSequenceLoader loader;
    std::unique_ptr<SequenceCache> cache;
};

// A rule set of the descriptors (name, configurations) and weapons given.
inline std::shared_ptr<const RuleSet>
LintRules(std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>> descriptors,
          std::vector<std::pair<std::string, std::shared_ptr<const WeaponDefinition>>> weapons = {}) {
    auto table = std::make_shared<RuleSet::DescriptorTable>();
    // The descriptors parameter is taken by value, so moving the configurations out empties only
    // this function's own list.
    for (auto& [name, configs] : descriptors) table->Add(name, EntityDescriptor::FromConfigs(name, std::move(configs)));
    auto weaponTable = std::make_shared<RuleSet::WeaponTable>();
    for (auto& [name, weapon] : weapons) weaponTable->Add(name, weapon);
    // One empty table fills all four table arguments that these tests leave without entries.
    auto empty = std::make_shared<RuleSet::Table>();
    return RuleSet::Create(table, empty, empty, empty, empty, nullptr, std::make_shared<RuleSet::RawTable>(),
                           weaponTable);
}

} // namespace Veltor::Testing
