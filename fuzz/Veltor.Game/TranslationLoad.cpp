// Bytes as a content's translations: the first byte picks the language, the
// rest is split at zero bytes into the base translation file, its file for
// that language and the data-tree text of a map's translations entry (its
// value lists the map's files, its Embedded children hold Base64 Fluent
// text). Localization builds its bundles from them. Only the documented
// errors may come out: ContentError for embedded text that is not Base64,
// the file system's FileNotFoundError for a listed file that is not there,
// the parser's errors for the entry; Fluent syntax errors are reported, never
// raised. Every message of the files then looks up without raising, through
// the active bundle and the map's fallback, and a lookup that finds nothing
// leaves the text empty.

#include "Veltor.Game/Fluent/FluentResource.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using TranslationErrors = Fuzzing::ErrorKinds<ContentError, FormatError, FileNotFoundError>;

void LookUpEvery(const Localization& localization, std::string_view text, bool active) {
    const std::shared_ptr<const FluentResource> resource = FluentResource::Parse(text, "check.ftl");
    const std::array<MessageArgument, 2> arguments = {MessageArgument(std::string("n")), MessageArgument(int32_t{3})};
    for (const FluentSyntax::Entry& message : resource->Messages()) {
        std::string found;
        if (active) Check(localization.HasLocalizedText(message.Id, found) || found.empty());
        found = "stale";
        if (!localization.TryLocalizeText(message.Id, found, arguments)) Check(found.empty());
        (void)localization.LocalizeText(message.Id);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    if (size == 0) return 0;
    static const char* const languages[] = {"en", "fr", "de", "pt-PT"};
    const std::string language = languages[data[0] % 4];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string base(Fuzzing::TakePart(rest));
    const std::string local(Fuzzing::TakePart(rest));
    const std::string_view mapText = rest;

    Veltor::Testing::MemoryFileSystem files{
        {"lang/engine.ftl", base}, {"lang/" + language + "/engine.ftl", local}, {"maps/lake.ftl", local}};
    const std::vector<std::string> manifest = {"lang/engine.ftl"};
    std::optional<TextNode> mapTranslations;
    if (!mapText.empty() && !Fuzzing::Attempt<TranslationErrors>([&] {
            std::vector<TextEntry> entries = ParseTextString(mapText, "map.yaml", true);
            if (!entries.empty()) mapTranslations.emplace(entries.front().Node());
        }))
        return 0;

    Localization localization;
    if (!Fuzzing::Attempt<TranslationErrors>(
            [&] { localization.Initialize(language, manifest, files, mapTranslations ? &*mapTranslations : nullptr); }))
        return 0;
    Check(localization.CurrentLanguage() == language);
    LookUpEvery(localization, base, true);
    LookUpEvery(localization, local, language != "en");
    return 0;
}
