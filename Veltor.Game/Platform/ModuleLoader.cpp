/*
 * Turns a module path into an open shared object and the list of factories it exports.
 * Constructing a ModuleLoader only reads the manifest, through the builder, and fixes the folder
 * and library list in a context; nothing is opened until Load. Load then opens the listed
 * libraries, opens the module and calls its list function. The context holds the open handles, so
 * the module stays mapped for as long as the loader lives.
 */
#include "Veltor.Game/Platform/ModuleLoader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Veltor {

namespace {

namespace fs = std::filesystem;

// Dots and slashes fail the test, so an accepted name cannot add a folder or ".." to the path
// built from it. Plain range checks keep the result independent of the locale.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// RTLD_NOW resolves the library's undefined functions here, so a missing one fails the open
// instead of a later call.
void* Open(const std::string& path) { return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

} // namespace

ModuleLoadContext::ModuleLoadContext(std::string basePath, std::vector<NativeLibraryEntry> natives)
    : basePath_(std::move(basePath)), natives_(std::move(natives)) {
    // Tests the member because the parameter has already been moved from.
    if (basePath_.empty()) throw ArgumentNullError("basePath");
}

ModuleLoadContext::~ModuleLoadContext() {
    // Closed newest first; the module may still use its natives while it goes.
    for (auto it = handles_.rbegin(); it != handles_.rend(); ++it) ::dlclose(*it);
}

void* ModuleLoadContext::LoadNative(std::string_view name) {
    for (const NativeLibraryEntry& entry : natives_) {
        if (entry.Name != name) continue;
        for (const std::string& candidate : {"lib" + entry.Name + ".so", entry.Name + ".so", entry.RelativePath}) {
            const fs::path path = fs::path(basePath_) / candidate;
            // With an error code, a path that cannot be examined counts as absent instead of
            // throwing.
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) continue;
            if (void* handle = Open(path.string())) {
                // dlopen counts repeated opens of one library, so each successful open is stored
                // and closed once.
                handles_.push_back(handle);
                return handle;
            }
        }
        // The first entry of the name decides; a file that exists but does not open only moves the
        // search to the next candidate.
        return nullptr;
    }
    return nullptr;
}

void* ModuleLoadContext::LoadModule(const std::string& path) {
    void* handle = Open(path);
    if (handle == nullptr) {
        // dlerror reports the latest failure and then clears it, so it is read once, straight
        // after the open.
        const char* why = ::dlerror();
        throw IoError(fmt::format("Cannot load the module '{}': {}", path, why != nullptr ? why : "unknown error"));
    }
    handles_.push_back(handle);
    return handle;
}

void ModuleLoadContextBuilder::SetBasePath(const std::string& path) {
    if (path.empty()) throw ArgumentError("The base path is empty.", "path");
    if (path.front() != '/') throw ArgumentError(fmt::format("The base path '{}' is not absolute.", path), "path");
    basePath_ = path;
}

void ModuleLoadContextBuilder::AddNativeLibrary(NativeLibraryEntry entry) {
    const fs::path relative(entry.RelativePath);
    if (entry.RelativePath.empty() || relative.is_absolute())
        throw ArgumentError(fmt::format("The library path '{}' must be relative.", entry.RelativePath), "entry");
    // Compares whole path components: "native/../x.so" is refused, while "lib..so" passes.
    for (const fs::path& part : relative)
        if (part == "..")
            throw ArgumentError(fmt::format("The library path '{}' leaves the module's folder.", entry.RelativePath),
                                "entry");
    // A second library of a name replaces the first.
    std::erase_if(natives_, [&](const NativeLibraryEntry& e) { return e.Name == entry.Name; });
    natives_.push_back(std::move(entry));
}

std::optional<std::string> ModuleLoadContextBuilder::TryAddManifest(const std::string& manifestPath) {
    // Parse errors, missing keys, wrong value types and refused library paths all end up here as
    // text, so none of them reaches the caller as an exception.
    try {
        std::ifstream in(manifestPath, std::ios::binary);
        if (!in) throw IoError(fmt::format("Cannot open '{}'.", manifestPath));
        std::ostringstream text;
        text << in.rdbuf();
        AddManifest(text.str());
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
}

void ModuleLoadContextBuilder::AddManifest(const std::string& text) {
    const nlohmann::json manifest = nlohmann::json::parse(text);
    const std::string current = ModuleLoader::CurrentRuntimeId();
    // The chain runs from most to least specific. With "linux-x64": ["linux", "any"] it is
    // linux-x64, linux, any; a library offering only "linux" and "any" groups gets its "linux"
    // files.
    std::vector<std::string> chain{current};
    const nlohmann::json* runtimes = manifest.contains("runtimes") ? &manifest.at("runtimes") : nullptr;
    if (runtimes != nullptr && runtimes->contains(current))
        for (const auto& fallback : runtimes->at(current)) chain.push_back(fallback.get<std::string>());
    else
        chain = {current, "linux", "any"};

    if (!manifest.contains("libraries")) return;
    for (const auto& library : manifest.at("libraries")) {
        const std::string name = library.at("name").get<std::string>();
        if (!library.contains("native")) continue;
        const nlohmann::json& groups = library.at("native");
        for (const std::string& runtime : chain) {
            if (!groups.contains(runtime)) continue;
            for (const auto& path : groups.at(runtime)) AddNativeLibrary({name, path.get<std::string>()});
            break;
        }
    }
}

std::unique_ptr<ModuleLoadContext> ModuleLoadContextBuilder::Build() {
    // Passes copies, so the builder keeps its state; without a base path the context's constructor
    // throws.
    return std::make_unique<ModuleLoadContext>(basePath_, natives_);
}

ModuleLoader::ModuleLoader(std::string modulePath) : modulePath_(std::move(modulePath)) {
    const fs::path path(modulePath_);
    ModuleLoadContextBuilder builder;
    // For /opt/app/veltor-platform-x.so this reads /opt/app/veltor-platform-x.deps.json.
    const fs::path folder = path.parent_path();
    // A bad manifest leaves the module with its default dependencies only.
    (void)builder.TryAddManifest((folder / (path.stem().string() + std::string(ManifestSuffix))).string());
    // Outside the manifest's error handling: a module path that is relative or has no folder makes
    // the constructor throw.
    builder.SetBasePath(folder.string());
    context_ = builder.Build();
}

ModuleLoader::~ModuleLoader() = default;

std::string ModuleLoader::ModulePathForPlatform(std::string_view platformName) {
    if (!IsPlainName(platformName))
        throw ArgumentError(
            fmt::format("'{}' is not a platform name (letters, digits, '_' and '-' only).", platformName),
            "platformName");
    return (fs::path(PlatformPaths::BinaryDirectory()) / fmt::format("veltor-platform-{}.so", platformName)).string();
}

std::string ModuleLoader::CurrentRuntimeId() {
#if defined(__x86_64__)
    return "linux-x64";
#elif defined(__aarch64__)
    return "linux-arm64";
#elif defined(__i386__)
    return "linux-x86";
#elif defined(__arm__)
    return "linux-arm";
#else
    return "linux-unknown";
#endif
}

std::vector<VeltorBackendFactory> ModuleLoader::Load() {
    ModuleLoadContext& context = *context_;
    // Results are ignored, so a library that does not open stops nothing here; if the module
    // cannot do without it, LoadModule throws.
    for (const NativeLibraryEntry& entry : std::vector<NativeLibraryEntry>(context.NativeLibraries()))
        context.LoadNative(entry.Name);
    void* module = context.LoadModule(modulePath_);
    using ListFunction = int32_t (*)(const VeltorBackendFactory**);
    auto list = reinterpret_cast<ListFunction>(::dlsym(module, ListFunctionName));
    if (list == nullptr)
        throw IoError(fmt::format("The module '{}' has no {} function.", modulePath_, ListFunctionName));
    const VeltorBackendFactory* factories = nullptr;
    const int32_t count = list(&factories);
    // A null list is accepted only with a count of 0, which gives an empty vector.
    if (count < 0 || (count > 0 && factories == nullptr))
        throw IoError(fmt::format("The module '{}' listed its factories wrongly.", modulePath_));
    // Copies the entries, but their Name and Create pointers still point to what the module
    // supplied, so use them only while this loader is alive.
    return std::vector<VeltorBackendFactory>(factories, factories + count);
}

} // namespace Veltor
