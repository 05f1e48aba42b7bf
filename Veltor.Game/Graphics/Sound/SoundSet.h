#pragma once

// The sounds of one entity type (its speech) or one notification group:
// the affix rules that turn a clip name into a file name, and the two tables
// of named sounds, built from the set's node on first use. Read from the
// rules, for example
//
//   DefaultVariant: .wav
//   Variants:
//       english: .e1, .e2
//   DisableVariants: Die
//   Voices:
//       Select: ready, yes
//           Volume: 0.8
//           InterruptKind: 1
//   Notifications:
//       Lost: lost

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sound/SoundDefinition.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TypeInfo;

class SoundSet final : public Object {
public:
    using DefinitionTable = OrderedMap<std::string, SoundDefinition>;

    // The keys of the two tables, and of a definition's own entries.
    static constexpr std::string_view SpeechKey = "Voices";
    static constexpr std::string_view NotificationKey = "Notifications";
    static constexpr std::string_view VolumeKey = "Volume";
    static constexpr std::string_view InterruptKindKey = "InterruptKind";

    // The affix fields from the node; the tables wait for their first use.
    explicit SoundSet(const TextNode& node);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Per variant key, the suffixes (prefixes) to choose from.
    OrderedMap<std::string, std::vector<std::string>> SuffixVariants;
    OrderedMap<std::string, std::vector<std::string>> PrefixVariants;
    // Loaded with the others for the rules that read them; the player does not.
    OrderedMap<std::string, std::vector<std::string>> ExtraSuffixVariants;
    OrderedMap<std::string, std::vector<std::string>> ExtraPrefixVariants;
    std::string DefaultSuffix = ".wav";
    std::string DefaultPrefix;
    // Sound names that never take a suffix (prefix) variant.
    std::set<std::string> KeepDefaultSuffix;
    std::set<std::string> KeepDefaultPrefix;

    // InvalidDataError naming the key when the node has no such entry, on
    // every use until one succeeds.
    DefinitionTable& SpeechDefinitions();
    DefinitionTable& NotificationDefinitions();

    // The definitions under the node's entry of the key, in entry order.
    // InvalidDataError naming the key when the entry is missing, ContentError
    // for a name given twice; a value that does not parse raises the
    // parser's error.
    static DefinitionTable BuildDefinitions(const TextNode& node, std::string_view key);

private:
    TextNode node_;
    std::optional<DefinitionTable> speech_;
    std::optional<DefinitionTable> notifications_;
};

} // namespace Veltor
