#pragma once

// What converting legacy items needs around it: the environment (the
// folders and arguments of the run), a session object, the conversion
// context bound to both, and the variant context that says which of the
// two legacy editions the content is. Each is disposable; the preparation
// disposes them in reverse order of creation. Converters read the variant
// from the variant context only.

#include "Veltor.Game/Settings/LaunchArguments.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace Veltor {

class ConversionEnvironment {
public:
    using DefaultValue = std::array<int64_t, 2>;
    static constexpr DefaultValue NoDefault{};

    ConversionEnvironment(std::string bundleResources, std::string dataFolder,
                          std::pair<std::string, std::string> packageFolders, DefaultValue defaultValue,
                          LaunchArguments arguments)
        : BundleResources(std::move(bundleResources)), DataFolder(std::move(dataFolder)),
          PackageFolders(std::move(packageFolders)), Default(defaultValue), Arguments(std::move(arguments)) {}

    // InvalidOperationError after Dispose.
    void Open();
    bool IsOpen() const noexcept { return open_; }
    void Dispose() noexcept {
        open_ = false;
        disposed_ = true;
    }

    const std::string BundleResources;
    const std::string DataFolder;
    const std::pair<std::string, std::string> PackageFolders;
    const DefaultValue Default;
    const LaunchArguments Arguments;

private:
    bool open_ = false;
    bool disposed_ = false;
};

// The per-run state that converters share; made without arguments.
class ConversionSession {
public:
    void Dispose() noexcept { disposed_ = true; }
    bool IsDisposed() const noexcept { return disposed_; }

private:
    bool disposed_ = false;
};

class ConversionContext {
public:
    // The selector picks the identity of each item ("by identity text").
    ConversionContext(ConversionSession& session, std::string identitySelector, const std::string& dataFolder)
        : Session(session), IdentitySelector(std::move(identitySelector)), DataFolder(dataFolder) {}
    void Dispose() noexcept {}

    ConversionSession& Session;
    const std::string IdentitySelector;
    const std::string DataFolder;
};

class VariantContext {
public:
    // ArgumentOutOfRangeError for a variant other than 1 or 2.
    VariantContext(ConversionEnvironment& environment, std::array<int64_t, 2> variant, ConversionContext& context);
    // The variant in effect (1 or 2); read with acquire ordering, since a
    // converter may read it on another thread than the one that set it.
    int64_t CurrentValue() const noexcept { return value_.load(std::memory_order_acquire); }
    void Dispose() noexcept {}

    ConversionEnvironment& Environment;
    ConversionContext& Context;

private:
    std::atomic<int64_t> value_;
};

} // namespace Veltor
