/*
 * Builds the named sequences of one image from its definition tree. ParseSequences sets the shared
 * defaults entry apart, then takes each other child through CreateSequence, ReserveSprites and
 * Add, so a sequence enters the set only once its frames are reserved. The first failure abandons
 * the whole image. The frames themselves are resolved later, outside this code, once the sprite
 * cache has loaded its files.
 */
#include "Veltor.Mods.Common/Loaders/SpriteSequenceLoader.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Manifest/DefinitionLoaderSection.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceSet.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"
#include "Veltor.Mods.Common/Loaders/SpriteSequence.h"

#include <fmt/format.h>

#include <exception>

namespace Veltor::Common {

namespace {

// The sequences of one image by name, in definition order.
class ImageSequences final : public SpriteSequenceSet {
public:
    // Takes shared ownership. A repeated name is refused rather than replaced; ParseSequences
    // calls this inside its try block, so the error reaches its caller wrapped with the image and
    // sequence names.
    void Add(const std::string& name, std::shared_ptr<SpriteSequence> sequence) {
        if (sequences_.Find(name) != nullptr)
            throw ArgumentError(fmt::format("The sequence '{}' is defined twice.", name), "name");
        sequences_.Set(name, std::move(sequence));
    }
    bool HasSequence(std::string_view name) const override { return sequences_.Find(std::string(name)) != nullptr; }
    // Null for an unknown name. The result shares ownership, so a sequence can outlive the set it
    // came from.
    std::shared_ptr<SpriteSequenceBase> GetSequence(std::string_view name) const override {
        const std::shared_ptr<SpriteSequence>* found = sequences_.Find(std::string(name));
        return found == nullptr ? nullptr : *found;
    }
    std::vector<std::string> SequenceNames() const override {
        std::vector<std::string> names;
        for (const auto& [name, sequence] : sequences_) names.push_back(name);
        return names;
    }

private:
    OrderedMap<std::string, std::shared_ptr<SpriteSequence>> sequences_;
};

std::unique_ptr<SpriteSequenceLoader> Make(ContentContext& context) {
    return std::make_unique<SpriteSequenceLoader>(context);
}

} // namespace

SpriteSequenceLoader::SpriteSequenceLoader(ContentContext& context)
    : fullColourSheetSize_(AuxiliaryLoaderSection::DefaultSheetSize),
      indexedSheetSize_(AuxiliaryLoaderSection::DefaultSheetSize) {
    const ContentManifest* manifest = context.Manifest();
    const AuxiliaryLoaderSection* section = manifest == nullptr ? nullptr : manifest->Get<AuxiliaryLoaderSection>();
    // Without a manifest, or without the section in it, both sizes keep the default set in the
    // initializer list.
    if (section == nullptr) return;
    fullColourSheetSize_ = section->FullColourSheetSize;
    indexedSheetSize_ = section->IndexedSheetSize;
}

SpriteSequenceLoader::SpriteSequenceLoader(int32_t fullColourSheetSize, int32_t indexedSheetSize)
    : fullColourSheetSize_(fullColourSheetSize), indexedSheetSize_(indexedSheetSize) {}

SpriteSequenceLoader::~SpriteSequenceLoader() = default;

// The tile set is ignored here; it is a parameter for overrides that choose a sequence by it.
// ParseSequences reserves the frames afterwards, so an override must not reserve them itself.
std::unique_ptr<SpriteSequence> SpriteSequenceLoader::CreateSequence(const Object*, SpriteCache& sprites,
                                                                     const std::string& image, const std::string& name,
                                                                     const TextNode& own, const TextNode& defaults) {
    return std::make_unique<SpriteSequence>(sprites, *this, image, name, own, defaults);
}

std::unique_ptr<SpriteSequenceSet> SpriteSequenceLoader::ParseSequences(const Object* tileSet, SpriteCache& sprites,
                                                                        const TextEntry& image) {
    // Static because defaults below is a reference that needs a living node when the image has no
    // such entry. Being empty, it lets each setting fall through to its built-in default.
    static const TextNode emptyDefaults;
    const std::string imageName(image.Key().View());
    const TextEntry* defaultsEntry = image.Node().EntryWithKey(SpriteSequence::DefaultsKey);
    const TextNode& defaults = defaultsEntry != nullptr ? defaultsEntry->Node() : emptyDefaults;

    // Gathered before any sequence is made so that front() in the error below is the first real
    // sequence. With children Defaults, idle and fire, a failure in fire reports the location of
    // idle. The pointers refer into the image's own tree and copy nothing.
    std::vector<const TextEntry*> children;
    for (const TextEntry& child : image.Node().Children())
        if (child.Key().View() != SpriteSequence::DefaultsKey) children.push_back(&child);

    auto set = std::make_unique<ImageSequences>();
    for (const TextEntry* child : children) {
        const std::string name(child->Key().View());
        try {
            PerfTimer timer(imageName, SequenceTimerThresholdMs);
            std::unique_ptr<SpriteSequence> sequence =
                CreateSequence(tileSet, sprites, imageName, name, child->Node(), defaults);
            sequence->ReserveSprites(tileSet, sprites, child->Node(), defaults);
            set->Add(name, std::move(sequence));
            timer.Dispose();
        } catch (const std::exception& error) {
            // Keeps the caught error nested, so its type survives beneath the ContentError. The
            // unfinished set is destroyed as the exception leaves. children cannot be empty here,
            // since the loop is running over it.
            std::throw_with_nested(
                ContentError(fmt::format("The sequence {}.{} (the image's sequences from {}) "
                                         "failed to load: {}",
                                         imageName, name, children.front()->Location().ToString(), error.what())));
        }
    }
    return set;
}

const TypeInfo& SpriteSequenceLoader::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpriteSequenceLoader>("SpriteSequenceLoader")
                                      .Interface<Veltor::SpriteSequenceLoader>()
                                      .Interface<AuxiliaryLoader>()
                                      .Constructor({"context"}, &Make);
    return info;
}

} // namespace Veltor::Common
