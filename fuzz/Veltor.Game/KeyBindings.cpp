// Bytes as key-binding definitions: up to the first zero byte the content's
// first definition file, up to the second a later file that overrides it,
// the rest the player's rebindings ("name: chord" lines). Only the
// documented errors may come out: the parser's and the loader's
// ContentError for text or a value that does not read. In a registry that
// reads, every definition's conflict flag says whether another binding in a
// shared context has its chord, before and after each binding is set to the
// next one's chord and back; setting a binding back to its default leaves no
// rebinding behind.

#include "Veltor.Game/Application/KeyBindings/KeyBindingRegistry.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using BindingErrors = Fuzzing::DataTreeErrors;

void CheckFlags(const KeyBindingRegistry& registry) {
    for (const KeyBindingDefinition* definition : registry.Definitions())
        Check(definition->HasConflict() ==
              (registry.FindConflict(*definition, registry.Get(definition->Name()).GetValue()) != nullptr));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view first = Fuzzing::TakePart(rest);
    const std::string_view second = Fuzzing::TakePart(rest);

    KeyBindingRegistry::ChordTable overrides;
    if (!Fuzzing::Attempt<BindingErrors>([&] {
            for (const TextEntry& entry : ParseTextString(rest, "overrides", true)) {
                KeyChord chord;
                if (entry.Key() && KeyChord::TryParse(entry.Node().Value().View(), chord))
                    overrides.Set(std::string(entry.Key().View()), chord);
            }
        }))
        return 0;

    ContentFileSystem fileSystem("fuzz", nullptr, {});
    fileSystem.Mount(Veltor::Testing::Package(
        "bindings", {{"first.yaml", std::string(first)}, {"second.yaml", std::string(second)}}));
    const std::vector<std::string> files = {"first.yaml", "second.yaml"};
    std::unique_ptr<KeyBindingRegistry> registry;
    if (!Fuzzing::Attempt<BindingErrors>(
            [&] { registry = std::make_unique<KeyBindingRegistry>(fileSystem, &overrides, files); }))
        return 0;
    CheckFlags(*registry);

    const std::vector<const KeyBindingDefinition*> definitions = registry->Definitions();
    for (std::size_t i = 0; i < definitions.size() && i < 64; ++i) {
        const KeyBindingDefinition& definition = *definitions[i];
        const KeyChord other = registry->Get(definitions[(i + 1) % definitions.size()]->Name()).GetValue();
        registry->Set(definition.Name(), other);
        CheckFlags(*registry);
        registry->Set(definition.Name(), definition.DefaultChord());
        CheckFlags(*registry);
        if (!definition.IsReadOnly()) {
            Check(!overrides.Contains(definition.Name()));
            Check(registry->Get(definition.Name()).GetValue().SameAs(definition.DefaultChord()));
        }
    }
    return 0;
}
