/*
 * Reads the whole mount table on each Drives call, splits it into entries and wraps each one as a
 * drive. Parse works on plain text and touches no file, so it can be used apart from the table
 * path.
 */
#include "Veltor.Mods.Common/Tooling/MountTableDriveList.h"

#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <utility>

namespace Veltor::Common {

namespace {

class MountedDrive final : public SourceDrive {
public:
    explicit MountedDrive(MountTableDriveList::MountEntry entry)
        : entry_(std::move(entry)),
          kind_(MountTableDriveList::IsDiscFileSystem(entry_.FileSystemType) ? OpticalKind : FixedKind) {}

    int32_t Kind() const override { return kind_; }
    bool IsReady() const override { return true; }
    std::string FileSystemName() const override { return entry_.FileSystemType; }
    std::string RootPath() const override { return entry_.MountPoint; }

private:
    // Must stay declared before kind_: members are initialised in declaration order, and kind_ is
    // computed from the entry after it has been moved in here.
    MountTableDriveList::MountEntry entry_;
    int32_t kind_;
};

bool IsOctalDigit(char c) noexcept { return c >= '0' && c <= '7'; }

// A field with its \ooo escapes decoded.
std::string Unescape(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The bound makes sure three digits follow the backslash inside the field; otherwise the
        // backslash is copied as an ordinary character.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) && IsOctalDigit(field[i + 2]) &&
            IsOctalDigit(field[i + 3])) {
            // For \040 this gives 0 * 64 + 4 * 8 + 0 = 32, a space. Three octal digits reach 511,
            // hence the mask to one byte below.
            const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            text.push_back(static_cast<char>(value & 0xff));
            // Skips the digits; the loop's own increment passes the backslash.
            i += 3;
        } else {
            text.push_back(field[i]);
        }
    }
    return text;
}

bool IsFieldSeparator(char c) noexcept { return c == ' ' || c == '\t'; }

} // namespace

MountTableDriveList::MountTableDriveList(std::filesystem::path tablePath) : tablePath_(std::move(tablePath)) {}

std::vector<std::shared_ptr<const SourceDrive>> MountTableDriveList::Drives() const {
    std::ifstream file(tablePath_, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    // Covers a failed open. An empty table is no failure: it gives an empty list and no log line.
    if (!file) {
        WriteLogLine("install",
                     fmt::format("Cannot read the mount table {}: no drives are searched.", tablePath_.string()));
        return {};
    }
    std::vector<std::shared_ptr<const SourceDrive>> drives;
    // The entries own their strings, so they do not depend on the temporary text that was parsed.
    for (MountEntry& entry : Parse(text.str())) drives.push_back(std::make_shared<MountedDrive>(std::move(entry)));
    return drives;
}

std::vector<MountTableDriveList::MountEntry> MountTableDriveList::Parse(std::string_view text) {
    std::vector<MountEntry> entries;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a line feed; then the rest is consumed, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        std::string_view fields[3];
        std::size_t count = 0;
        // Stops after three fields, so the options and numbers that follow are never looked at.
        // Runs of spaces or tabs count as one separator.
        while (count < 3) {
            while (!line.empty() && IsFieldSeparator(line.front())) line.remove_prefix(1);
            if (line.empty()) break;
            std::size_t length = 0;
            while (length < line.size() && !IsFieldSeparator(line[length])) ++length;
            fields[count++] = line.substr(0, length);
            line.remove_prefix(length);
        }
        if (count < 3) continue;
        // Decoding comes after splitting; done earlier, a mount point such as /media/My\040Disc
        // would break into two fields at its space.
        entries.push_back({Unescape(fields[0]), Unescape(fields[1]), Unescape(fields[2])});
    }
    return entries;
}

// The comparison is exact, including letter case.
bool MountTableDriveList::IsDiscFileSystem(std::string_view type) noexcept {
    return type == "iso9660" || type == "udf";
}

} // namespace Veltor::Common
