/*
 * Tries to open the file of each file palette in the rules and reports those that cannot be
 * opened. Success is judged by the opening alone; nothing is read from the stream, which is
 * released at the end of each pass.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/PaletteFileCheck.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/Drawing/Palettes/FilePaletteConfig.h"

#include <fmt/format.h>

#include <memory>
#include <string>

namespace Veltor::Common {

void PaletteFileCheck::Run(const Report& onError, const Report&, const ContentContext& content, const RuleSet& rules) {
    const ContentFileSystem* files = content.FileSystem();
    // Without a file system there is nothing to look in, so the check ends with no report instead
    // of raising.
    if (files == nullptr) return;
    for (const auto& [key, descriptor] : rules.Descriptors())
        for (const FilePaletteConfig* palette : descriptor->ConfigsOfType<FilePaletteConfig>()) {
            // Opened as the palette is: a plain name is found in the
            // packages even where it is not indexed.
            std::unique_ptr<Stream> stream;
            // An empty file name is skipped without a report, and the order of the two tests keeps
            // it from reaching TryOpen.
            if (palette->FileName.empty() || files->TryOpen(palette->FileName, stream)) continue;
            // The place may be empty; the message then starts at the descriptor's name, without a
            // stray colon.
            const std::string place = descriptor->ConfigLocation(*palette);
            onError(fmt::format("{}{}.{}: the palette file '{}' is not in the content.",
                                place.empty() ? std::string() : place + ": ", descriptor->Name(),
                                palette->Type().Name(), palette->FileName));
        }
}

const TypeInfo& PaletteFileCheck::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PaletteFileCheck>("PaletteFileCheck").Interface<RulesLintCheck>().Creatable();
    return info;
}

} // namespace Veltor::Common
