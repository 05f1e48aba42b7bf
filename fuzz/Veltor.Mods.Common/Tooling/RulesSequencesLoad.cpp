// Arbitrary bytes as rules and sprite sequence text of a whole package: the
// input up to a line "---" is added to the unit rules of the sample package
// (less the files the units load without, see Unlisted), the rest to its
// unit sequences (the images the sequences name are the package's own). The
// rules load as a match's map builds them, and the sequences load and are
// checked against them as the match's world loads them, or the load is
// refused with a content error (or the rule tables' error for a key given
// twice); nothing else may raise. What such rules do to a match that plays
// is DuelMatchOverlay's business.

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequences.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"

#include "FuzzSupport.h"
#include "RulesFuzzPackage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace RulesSequencesLoad {

using namespace Veltor;

// Disposes the sequences an input loaded, however it ends.
struct Loaded {
    std::unique_ptr<SequenceCache> sequences;
    ~Loaded() {
        if (sequences != nullptr) sequences->Dispose();
    }
};

// Each input rebuilds the rules of every file the package lists, so the
// package leaves out what the units load without: the buildings (their
// rules and sequences), the participants' entity with the computer players,
// and the map editor's world. The units' templates, the world, the weapons
// and the bodies stay (the buildings' bodies then stand alone, entities
// without a sprite that build and check as they are). Rebuilding those
// files took nearly half of an input's time.
constexpr std::array<std::string_view, 4> Unlisted = {"rules/structures.yaml", "sequences/structures.yaml",
                                                      "rules/player.yaml", "rules/editor.yaml"};

// The package with its unit rules and sequences as shipped, loaded once,
// and its shipped sequences loaded once: an input without sequence text is
// checked against those (they read no rules).
struct Shared {
    Fuzzing::RulesFuzzPackage package{Unlisted};
    ContentContext& context = package.content->Context();
    GraphicsContent& graphics = const_cast<GraphicsContent&>(*context.Graphics());
    Loaded shipped{Common::MapSpriteSequences::Load(*context.FileSystem(), graphics)};
};

Shared& TheShared() {
    static Shared shared;
    return shared;
}

} // namespace RulesSequencesLoad

// A whole package's rules reach tens of thousands of features.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::KeepRareFeaturesFew(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace RulesSequencesLoad;
    Fuzzing::SilenceLogs();
    // Each input rewrites two files of the package and the load reads them.
    Fuzzing::PreferMemoryTempFolder();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = text.find("\n---\n");
    const std::string_view rules = text.substr(0, cut);
    const std::string_view sequences = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 5);

    Shared& shared = TheShared();
    shared.package.Write(rules, sequences);
    Fuzzing::Attempt<Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::DuplicateRuleKeys>>([&] {
        // The duel map adds no rules of its own: its rule set is built from
        // the package's files alone, as the default one is.
        const std::shared_ptr<const MapRules> built = shared.context.LazyValueA();
        Fuzzing::Check(built != nullptr);
        Loaded own;
        if (!sequences.empty())
            own.sequences = Common::MapSpriteSequences::Load(*shared.context.FileSystem(), shared.graphics);
        const SequenceCache& checked = own.sequences != nullptr ? *own.sequences : *shared.shipped.sequences;
        Common::MapSpriteSequences::RefuseMissingSequences(shared.context, built.get(), checked);
    });
    // The rules this input built go with it: libFuzzer takes memory an input
    // leaves behind for a leak and runs the input again under the leak
    // checker, which scans the whole heap.
    shared.package.content->ReloadRules();
    return 0;
}
