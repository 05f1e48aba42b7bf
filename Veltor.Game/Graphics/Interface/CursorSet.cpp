/*
 * Builds the cursors and collects their palettes once, in the constructor, and afterwards only
 * answers lookups by name. The merged definition tree is walked twice, first for the palettes and
 * then to make a CursorSequence for each cursor under its image. The tree and the frame cache end
 * with the constructor; what the lookups need stays in the two maps.
 */
#include "Veltor.Game/Graphics/Interface/CursorSet.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sprites/FrameCache.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"

#include <fmt/format.h>

namespace Veltor {

CursorSet::CursorSet(GraphicsContent& content) {
    const ReadOnlyFileSystem& files = content.Files();
    // Content that lists no cursor files has no cursors (the pointer is the
    // platform's own); files that are listed must define them.
    if (content.CursorFiles().empty()) return;
    TextNode all(SharedText(), LoadAndMergeTextFiles(files, content.CursorFiles()));
    const TextEntry* root = all.EntryWithKey(RootKey);
    if (root == nullptr) throw ContentError(fmt::format("The cursor definitions have no '{}' section.", RootKey));

    // Several images may name the same palette, which is requested from the content once. The map
    // holds plain pointers and does not own the palettes.
    for (const TextEntry& image : root->Node().Children()) {
        std::string_view palette = image.Node().Value().View();
        if (!palette.empty() && !palettes_.contains(palette))
            palettes_.emplace(std::string(palette), content.CursorPalette(palette));
    }

    FrameCache frames(files, content.FrameLoaders());
    for (const TextEntry& image : root->Node().Children()) {
        std::string palette(image.Node().Value().View());
        for (const TextEntry& cursor : image.Node().Children()) {
            std::string name(cursor.Key().View());
            // Names share one map, so the same cursor name under two different images is also a
            // duplicate.
            if (sequences_.Contains(name))
                throw ContentError(
                    fmt::format("{}: the cursor '{}' is defined twice.", cursor.Location().ToString(), name));
            // The name is passed as a copy because it is moved into the map as the key afterwards.
            auto sequence = std::make_unique<CursorSequence>(frames, name, image.Key().View(), palette, cursor.Node());
            sequences_.Add(std::move(name), std::move(sequence));
        }
    }
}

bool CursorSet::HasSequence(std::string_view name) const { return sequences_.Contains(std::string(name)); }

const CursorSequence& CursorSet::GetSequence(std::string_view name) const {
    const std::unique_ptr<CursorSequence>* found = sequences_.Find(std::string(name));
    if (found == nullptr) throw InvalidOperationError(fmt::format("There is no cursor named '{}'.", name));
    return **found;
}

// Null both for a name no image uses and for one stored with a null palette.
const PaletteView* CursorSet::Palette(std::string_view name) const {
    auto found = palettes_.find(name);
    return found != palettes_.end() ? found->second : nullptr;
}

} // namespace Veltor
