/*
 * Fills a new table aside and publishes it with one atomic store, so a reader gets the old table
 * or the new one, never a half-filled one. Build and Reset replace the pointer that Values loads.
 */
#include "Veltor.Game/Services/WidgetDefinitionIndex.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/DataTree/TextMerge.h"

#include <atomic>
#include <vector>

namespace Veltor {

namespace {

// Made on first use with an empty table, so Values has something to return before Build has run.
std::atomic<std::shared_ptr<const WidgetDefinitionIndex::Table>>& WidgetDefinitionIndexCurrent() {
    static std::atomic<std::shared_ptr<const WidgetDefinitionIndex::Table>> table{
        std::make_shared<const WidgetDefinitionIndex::Table>()};
    return table;
}

} // namespace

void WidgetDefinitionIndex::Build(LayoutContent& content) {
    std::vector<TextEntry> merged = LoadAndMergeTextFiles(content.FileSystem(), content.Manifest().FileList17());
    auto table = std::make_shared<Table>();
    for (const TextEntry& group : merged)
        for (const TextEntry& value : group.Node().Children())
            if (value.Key()) table->Set(std::string(value.Key().View()), std::string(value.Node().Value().View()));
    WidgetDefinitionIndexCurrent().store(std::move(table));
}

void WidgetDefinitionIndex::Reset() { WidgetDefinitionIndexCurrent().store(std::make_shared<const Table>()); }

std::shared_ptr<const WidgetDefinitionIndex::Table> WidgetDefinitionIndex::Values() {
    return WidgetDefinitionIndexCurrent().load();
}

} // namespace Veltor
