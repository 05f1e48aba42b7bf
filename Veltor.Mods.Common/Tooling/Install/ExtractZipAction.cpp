/*
 * Extracts zip entries with libzip. Run opens the archive once, finds the entry for a target by
 * name, reads its declared size and lets CopyZipEntry stream it into the output that
 * InstallSteps::ListAndWrite provides. Two small owner types close the libzip handles when an
 * exception passes through.
 */
#include "Veltor.Mods.Common/Tooling/Install/ExtractZipAction.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/Tooling/Install/InstallSteps.h"

#include <fmt/format.h>
#include <zip.h>

#include <array>

namespace Veltor::Common {

namespace {

// The archive and one open entry, closed on every path.
struct InstallZipArchive {
    explicit InstallZipArchive(const std::filesystem::path& path) {
        int error = 0;
        archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
        if (archive == nullptr) {
            zip_error_t details;
            zip_error_init_with_code(&details, error);
            // The text belongs to details, so it is formatted into message before zip_error_fini
            // releases it. The throw leaves the constructor, so the destructor does not run on a
            // null archive.
            const std::string message =
                fmt::format("Cannot open the zip archive {}: {}", path.string(), zip_error_strerror(&details));
            zip_error_fini(&details);
            throw IoError(message);
        }
    }
    // Closes without writing changes back, and unlike zip_close it has no failure to handle, which
    // suits a destructor.
    ~InstallZipArchive() { zip_discard(archive); }
    InstallZipArchive(const InstallZipArchive&) = delete;
    InstallZipArchive& operator=(const InstallZipArchive&) = delete;

    zip_t* archive = nullptr;
};

struct InstallZipEntry {
    InstallZipEntry(zip_t* archive, zip_uint64_t index) : file(zip_fopen_index(archive, index, 0)) {
        if (file == nullptr)
            throw IoError(fmt::format("Cannot open a zip entry: {}", zip_error_strerror(zip_get_error(archive))));
    }
    // Must run while the archive is still open. It does, since the entry is local to CopyZipEntry
    // and the archive to Run.
    ~InstallZipEntry() { zip_fclose(file); }
    InstallZipEntry(const InstallZipEntry&) = delete;
    InstallZipEntry& operator=(const InstallZipEntry&) = delete;

    zip_file_t* file;
};

// Copies the entry whole: exactly its declared size, which bounds what a
// crafted archive can make us write.
void CopyZipEntry(zip_t* archive, zip_uint64_t index, std::string_view name, uint64_t size, Stream& output) {
    InstallZipEntry entry(archive, index);
    std::array<uint8_t, 65536> buffer;
    uint64_t written = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(entry.file, buffer.data(), buffer.size());
        if (read < 0)
            throw InvalidDataError(fmt::format("The zip entry '{}' cannot be read: {}", name,
                                               zip_error_strerror(zip_file_get_error(entry.file))));
        if (read == 0) break;
        // Checked before writing, so written stays at most size and the subtraction cannot wrap.
        // With a size of 100000, a first read of 65536 leaves 34464, and a second read of 34465
        // bytes would be refused.
        if (static_cast<uint64_t>(read) > size - written)
            throw InvalidDataError(fmt::format("The zip entry '{}' holds more than its {} bytes.", name, size));
        output.Write(std::span<const uint8_t>(buffer.data(), static_cast<std::size_t>(read)));
        written += static_cast<uint64_t>(read);
    }
    // The loop ends at the entry's end, so a shorter entry shows up here. The exception leaves
    // ListAndWrite before its Commit.
    if (written != size)
        throw InvalidDataError(fmt::format("The zip entry '{}' holds {} of its {} bytes.", name, written, size));
}

} // namespace

void ExtractZipAction::Run(const TextNode& action, const std::string& sourceRoot, ContentContext*,
                           std::vector<std::string>& installedFiles, const MessageCallback& messages) {
    const std::filesystem::path zipPath = InstallSteps::ResolveSource(action, sourceRoot);
    const std::vector<InstallSteps::Target> targets = InstallSteps::ResolveTargets(action);
    const InstallZipArchive zip(zipPath);

    for (const InstallSteps::Target& target : targets) {
        if (InstallSteps::SkipInstalled(target.Path)) continue;
        const std::string name(target.Entry->Node().Value().View());
        // With no flags the match is exact and case-sensitive, over the entry's whole path.
        const zip_int64_t index = zip_name_locate(zip.archive, name.c_str(), 0);
        if (index < 0) throw KeyNotFoundError(fmt::format("The zip archive holds no entry '{}'.", name));
        zip_stat_t stat;
        zip_stat_init(&stat);
        // libzip marks in valid which fields it filled in, so stat.size means something only if
        // its bit is set.
        if (zip_stat_index(zip.archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0)
            throw InvalidDataError(fmt::format("The zip entry '{}' has no size.", name));
        InstallSteps::LogExtract(name, target.Path);
        InstallSteps::ListAndWrite(installedFiles, target.Path, [&](Stream& output) {
            CopyZipEntry(zip.archive, static_cast<zip_uint64_t>(index), name, stat.size, output);
        });
        // Sent once, after the file is committed; the copy itself reports no steps in between.
        if (messages)
            ExtractionProgress::Report(messages, nullptr, ExtractionProgress::ExtractingKey,
                                       target.Path.filename().string(), int32_t{100});
    }
}

const TypeInfo& ExtractZipAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ExtractZipAction>("ExtractZipAction").Interface<SourceInstallAction>().Creatable();
    return info;
}

} // namespace Veltor::Common
