#pragma once

// The packages of this run that were registered from outside the package
// search: a package the launcher names with a path of its own (the
// registration launch argument), and the package the run was launched with.
// Each package has one entry; registering it again updates that entry.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class PackageRegistrations {
public:
    enum class Kind : int32_t {
        // Registered by a launcher for this run only.
        External = 0,
        // Known from the installed packages.
        Installed = 1,
    };
    static constexpr Kind DefaultKind = Kind::External;

    struct Entry {
        std::string PackageId;
        std::string Path;
        Kind RegistrationKind = DefaultKind;
        // The registration was asked for (not only implied by the launch).
        bool Explicit = false;
        // The run's own package.
        bool Launched = false;
    };

    // ArgumentError for an empty id or path.
    void Register(std::string_view packageId, std::string path, Kind kind, bool isExplicit);
    // Marks the package as the run's own; a package without an entry gets
    // one of kind Installed under installedPath.
    void MarkLaunched(std::string_view packageId, const std::string& installedPath, bool launched);

    const std::vector<Entry>& Entries() const noexcept { return entries_; }
    const Entry* Find(std::string_view packageId) const noexcept;
    // One console line: "<id> <path> (<kind>[, explicit][, launched])".
    static std::string Describe(const Entry& entry);

private:
    Entry* FindMutable(std::string_view packageId) noexcept;

    std::vector<Entry> entries_;
};

} // namespace Veltor
