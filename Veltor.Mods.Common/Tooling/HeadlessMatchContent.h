#pragma once

// The content a headless match runs on, loaded once without a window,
// renderer or application core: the type registry, the content runtime
// (rules with terrain tile sets and weapons, the map cache), the installed
// packages of the content's folder and the loaded context. Several matches
// may run on one loaded content, one after the other. Owner thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentContext;
class ContentRuntime;
class InstalledPackages;
class TypeRegistry;
} // namespace Veltor

namespace Veltor::Common {

class HeadlessMatchContent {
public:
    // Fills a registry with the modules the content may name.
    using Registrar = void (*)(TypeRegistry& registry);

    // The engine's and the shared rules' classes.
    static void RegisterEngineAndCommon(TypeRegistry& registry);

    // Loads the package in the folder (its id is the folder's name; the
    // packages it builds on are looked for next to it). ArgumentError
    // ("Content") for a folder without a manifest, ContentError with the
    // manifest's own error for one whose manifest does not load; the
    // content's own errors when it fails to load.
    explicit HeadlessMatchContent(const std::filesystem::path& packageFolder,
                                  Registrar registerTypes = &RegisterEngineAndCommon);
    ~HeadlessMatchContent();
    HeadlessMatchContent(const HeadlessMatchContent&) = delete;
    HeadlessMatchContent& operator=(const HeadlessMatchContent&) = delete;

    ContentContext& Context() const noexcept { return *context_; }
    const std::filesystem::path& Folder() const noexcept { return folder_; }

    // The next match reads the package's rules files again (the sprite
    // sequences are read by every match): for a tool that changes them
    // between matches. The maps, layouts and translations stay as loaded.
    void ReloadRules();

    // The uids of the content's maps, in the map cache's order.
    std::vector<std::string> MapUids() const;
    // The uid of the map with that uid or title (the first map for an empty
    // text). ArgumentError ("Map") naming the map and the maps there are.
    std::string FindMap(std::string_view nameOrUid) const;
    // The same in any loaded content's map cache. ContentError for no map
    // when a map or map folder did not load: it names the first such
    // problem (and a package folder's name that disagrees with its
    // manifest).
    static std::string FindMapIn(const ContentContext& context, std::string_view nameOrUid);
    // The first map or map folder of the content that did not load, with
    // its error; none when every one did.
    static std::optional<std::string> FirstProblem(const ContentContext& context);

private:
    std::filesystem::path folder_;
    std::unique_ptr<TypeRegistry> registry_;
    std::unique_ptr<ContentRuntime> runtime_;
    std::unique_ptr<InstalledPackages> packages_;
    std::unique_ptr<ContentContext> context_;
};

} // namespace Veltor::Common
