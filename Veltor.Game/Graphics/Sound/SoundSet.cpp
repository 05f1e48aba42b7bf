/*
 * Loads the affix fields of a sound set at construction and keeps the node, from which the two
 * tables of named sounds are built later. Both accessors fill their own optional through
 * BuildDefinitions and then return a reference to the same stored table on later calls. The
 * filling takes no lock, so first uses from two threads need ordering by the caller.
 */
#include "Veltor.Game/Graphics/Sound/SoundSet.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

SoundSet::SoundSet(const TextNode& node) : node_(node) { TypedObjectLoader::LoadFieldsFromTextNode(*this, node); }

const TypeInfo& SoundSet::StaticType() {
    using S = SoundSet;
    // The strings are keys of the rules text and differ from the members they fill:
    // "DisableVariants" goes to KeepDefaultSuffix. The static makes the description once, at the
    // first call.
    static const TypeInfo& info = TypeInfo::Describe<S>("SoundSet")
                                      .Field("Variants", &S::SuffixVariants)
                                      .Field("Prefixes", &S::PrefixVariants)
                                      .Field("ExtraVariants", &S::ExtraSuffixVariants)
                                      .Field("ExtraPrefixes", &S::ExtraPrefixVariants)
                                      .Field("DefaultVariant", &S::DefaultSuffix)
                                      .Field("DefaultPrefix", &S::DefaultPrefix)
                                      .Field("DisableVariants", &S::KeepDefaultSuffix)
                                      .Field("DisablePrefixes", &S::KeepDefaultPrefix);
    return info;
}

SoundSet::DefinitionTable& SoundSet::SpeechDefinitions() {
    // The optional is assigned after BuildDefinitions returns, so a throw leaves it empty and the
    // next call builds again.
    if (!speech_) speech_ = BuildDefinitions(node_, SpeechKey);
    return *speech_;
}

SoundSet::DefinitionTable& SoundSet::NotificationDefinitions() {
    if (!notifications_) notifications_ = BuildDefinitions(node_, NotificationKey);
    return *notifications_;
}

SoundSet::DefinitionTable SoundSet::BuildDefinitions(const TextNode& node, std::string_view key) {
    const TextEntry* entry = node.EntryWithKey(key);
    if (entry == nullptr) throw InvalidDataError(fmt::format("The sound set has no '{}' entry.", key));
    DefinitionTable table;
    for (const TextEntry& child : entry->Node().Children()) {
        // A child without a key names no sound; the key is read below without another check.
        if (!child.Key()) continue;
        const TextNode& definition = child.Node();
        // These stand when the definition lacks the entry. In the header's example, Select gets
        // 0.8 and 1, while Lost keeps 1.0 and InterruptBlocks.
        float volume = 1.0f;
        int32_t interruptKind = SoundDefinition::InterruptBlocks;
        if (const TextEntry* v = definition.EntryWithKey(VolumeKey))
            volume = TypedObjectLoader::ParseFieldValueAs<float>(VolumeKey, v->Node().Value().View());
        if (const TextEntry* k = definition.EntryWithKey(InterruptKindKey))
            interruptKind = TypedObjectLoader::ParseFieldValueAs<int32_t>(InterruptKindKey, k->Node().Value().View());
        std::vector<std::string> clips;
        // A definition without a value still enters the table, with an empty clip list.
        if (definition.Value())
            clips = TypedObjectLoader::ParseFieldValueAs<std::vector<std::string>>(child.Key().View(),
                                                                                   definition.Value().View());
        std::string name(child.Key().View());
        // Tested before the move below, while the name is still intact for the message. The name
        // is used as written, without lowering its case, and one duplicate discards the whole
        // table.
        if (table.Contains(name))
            throw ContentError(fmt::format("The sound '{}' is given twice in '{}' ({}).", name, key, child.ToString()));
        table.Add(std::move(name), SoundDefinition(interruptKind, std::move(clips), volume));
    }
    return table;
}

} // namespace Veltor
