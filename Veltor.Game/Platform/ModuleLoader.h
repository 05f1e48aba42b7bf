#pragma once

// Loads a platform backend's code module from the program's binary
// directory. The module is a shared object opened with RTLD_LOCAL, so its
// symbols never leak into the rest of the process. Beside it,
// <module stem>.deps.json lists the native libraries it needs, with paths
// relative to its folder, per runtime:
//
//   { "runtimes": { "linux-x64": ["linux", "any"] },
//     "libraries": [ { "name": "foo",
//                      "native": { "linux-x64": ["native/x64/libfoo.so"],
//                                  "any": ["native/libfoo.so"] } } ] }
//
// The first group whose runtime is on the current runtime's fallback chain
// is taken. Those libraries are opened from the folder before the module,
// so the module's own dependencies are found there first. A missing or
// unreadable manifest leaves the list empty; the module still loads.
//
// The module exports one C function listing its backend factories:
//   extern "C" int32_t VeltorListBackendFactories(const VeltorBackendFactory** factories);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
struct VeltorBackendFactory {
    const char* Name;
    void* (*Create)();
};
}

namespace Veltor {

struct NativeLibraryEntry {
    std::string Name;
    std::string RelativePath;
};

// The native libraries of one module and the folder they live in.
class ModuleLoadContext {
public:
    ModuleLoadContext(std::string basePath, std::vector<NativeLibraryEntry> natives);
    ~ModuleLoadContext();
    ModuleLoadContext(const ModuleLoadContext&) = delete;
    ModuleLoadContext& operator=(const ModuleLoadContext&) = delete;

    const std::string& BasePath() const noexcept { return basePath_; }
    const std::vector<NativeLibraryEntry>& NativeLibraries() const noexcept { return natives_; }
    // Opens the named native library from the folder (lib<name>.so,
    // <name>.so, then its listed path); null when it is not listed or not
    // there. Kept open for the context's life.
    void* LoadNative(std::string_view name);
    // Opens the module file; IoError when dlopen refuses it.
    void* LoadModule(const std::string& path);

private:
    std::string basePath_;
    std::vector<NativeLibraryEntry> natives_;
    std::vector<void*> handles_;
};

class ModuleLoadContextBuilder {
public:
    // ArgumentError for an empty path or one that is not absolute.
    void SetBasePath(const std::string& path);
    // ArgumentError for an empty or absolute path, or one that climbs out
    // of the folder with "..".
    void AddNativeLibrary(NativeLibraryEntry entry);
    // Reads the manifest; the error text on failure (what was added stays).
    std::optional<std::string> TryAddManifest(const std::string& manifestPath);
    std::unique_ptr<ModuleLoadContext> Build();

private:
    void AddManifest(const std::string& text);

    std::string basePath_;
    std::vector<NativeLibraryEntry> natives_;
};

class ModuleLoader {
public:
    static constexpr std::string_view ManifestSuffix = ".deps.json";
    static constexpr const char* ListFunctionName = "VeltorListBackendFactories";

    explicit ModuleLoader(std::string modulePath);
    ~ModuleLoader();

    // The module for a platform name: <binary directory>/veltor-platform-<name>.so.
    // ArgumentError unless the name is letters, digits, '_' and '-' only,
    // so that a setting or argument can never point elsewhere.
    static std::string ModulePathForPlatform(std::string_view platformName);
    // "linux-x64", "linux-arm64", "linux-x86", "linux-arm" (or "linux-unknown").
    static std::string CurrentRuntimeId();

    // Opens the native libraries, then the module, and lists its factories.
    // IoError when the module cannot be opened or lacks the list function.
    std::vector<VeltorBackendFactory> Load();
    const ModuleLoadContext& Context() const noexcept { return *context_; }

private:
    std::string modulePath_;
    std::unique_ptr<ModuleLoadContext> context_;
};

} // namespace Veltor
