/*
 * Derives an entry's id text, search texts and category pointer from its template.
 */
#include "Veltor.Mods.Common/Editor/Palettes/TemplateEntry.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

TemplateEntry::TemplateEntry(std::shared_ptr<const TileTemplate> tileTemplate) : Template(std::move(tileTemplate)) {
    if (Template == nullptr) throw NullReferenceError("A template entry needs a template.");
    // Points into the template, so it stays valid only while Template, or another owner, keeps
    // that alive.
    Categories = &Template->Categories;
    IdText = fmt::format("{}", Template->TemplateId);
    SearchTexts = {IdText};
}

} // namespace Veltor::Common
