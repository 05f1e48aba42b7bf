// A news document through the reading of the news list and the cache's name
// check: nothing may crash or hang; the text gives items or a ContentError,
// and a name the check accepts stays one component directly in the folder.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/MainMenu/NewsFeed.h"
#include "Veltor.Mods.Common/UI/MainMenu/NewsItem.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        std::vector<Veltor::Common::NewsItem> items =
            Veltor::Common::NewsFeed::ReadItems(Veltor::ParseTextString(text, "news", true));
        if (Veltor::Common::NewsFeed::HasNewItems(items, items)) std::abort();
    } catch (const Veltor::ContentError&) {
    }
    const std::filesystem::path folder = "/support";
    std::optional<std::filesystem::path> path = Veltor::Common::NewsFeed::CachePath(folder, text);
    if (path && (path->parent_path() != folder || path->filename() == ".." || path->filename() == ".")) std::abort();
    return 0;
}
