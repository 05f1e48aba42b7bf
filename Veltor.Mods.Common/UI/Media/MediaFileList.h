#pragma once

// What the content browser lists: the files of the mounted packages, each
// of a kind told by its extension, narrowed to one source package, to a
// mask of kinds and to a filter text.
//
//     kind     flag   extensions
//     sprite   1      the section's sprite extensions
//     model    2      model extensions
//     sound    4      sound extensions
//     video    8      video extensions
//     other    16     a name that ends with none of them
//
// Extensions are compared ignoring case. A package shown by name has its
// leading engine, support or binary directory replaced by the directory's
// token; a name longer than MaxSourceNameLength UTF-16 code units keeps
// its last SourceNameTail units after ShortenedPrefix, never cut inside a
// character.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentFileSystem;
class ContentPackage;
} // namespace Veltor

namespace Veltor::Common {

class MediaBrowserSection;

class MediaFileList {
public:
    static constexpr int32_t SpriteKind = 1;
    static constexpr int32_t ModelKind = 2;
    static constexpr int32_t SoundKind = 4;
    static constexpr int32_t VideoKind = 8;
    static constexpr int32_t OtherKind = 16;
    static constexpr std::array<int32_t, 5> Kinds = {SpriteKind, ModelKind, SoundKind, VideoKind, OtherKind};
    // Sprites, models, sounds and videos.
    static constexpr int32_t DefaultMask = 15;
    static constexpr std::size_t MaxSourceNameLength = 18;
    static constexpr std::size_t SourceNameTail = 15;
    static constexpr std::string_view ShortenedPrefix = "...";

    using PackageList = std::vector<std::shared_ptr<ContentPackage>>;
    // File name -> the packages that hold it, in mount order.
    using FileTable = OrderedMap<std::string, PackageList>;

    struct Entry {
        std::string FileName;
        std::shared_ptr<ContentPackage> Package;
    };

    // What a keystroke tests of a row, worked out once when the list is
    // made: the kind flags the name shows under (KindAllowed with a mask
    // holding any of them is true) and the name case-folded.
    struct RowKey {
        std::string FoldedName;
        int32_t KindFlags = 0;
    };
    // What FilterRows gives a row: its kind is not in the mask, the filter
    // rejects it, it shows.
    static constexpr int8_t KindHidden = -1;
    static constexpr int8_t FilteredOut = 0;
    static constexpr int8_t Shown = 1;

    // No section: every name is of the other kind.
    explicit MediaFileList(const MediaBrowserSection* section);

    // The kind of a lower-case extension (with its dot); 0 for none of the
    // four.
    int32_t KindOfExtension(std::string_view extension) const;
    // The mask lets the name show: the first of sprite, model, sound and
    // video whose flag is set and one of whose extensions ends the name,
    // else the other kind's flag for a name that ends with none.
    bool KindAllowed(std::string_view fileName, int32_t mask) const;
    // A mounted package that holds a file of one of the four kinds.
    bool IsSource(const ContentPackage& package) const;
    PackageList Sources(const ContentFileSystem& files) const;

    RowKey KeyOf(std::string_view fileName) const;
    // One filter keystroke over the rows: the filter is folded once, each
    // row's kind is a flag test and its name one substring search.
    static void FilterRows(const std::vector<RowKey>& keys, int32_t mask, std::string_view filter,
                           std::vector<int8_t>& results);

    // The files of the selected package, or (none selected) of every
    // mounted package in mount order.
    static FileTable Files(const ContentFileSystem& files, const std::shared_ptr<ContentPackage>& selected);
    // The rows of the table: a name with an extension, and in the engine
    // directory's own package only one of the four kinds.
    std::vector<Entry> Entries(const FileTable& table, std::string_view engineDirectory) const;

    // From the last '.' of the last path part, lower-cased; empty without.
    static std::string LowerExtension(std::string_view fileName);
    // An empty filter matches everything; otherwise the name holds it,
    // ignoring case (simple case folding).
    static bool MatchesFilter(std::string_view fileName, std::string_view filter);
    // The explicit mount name, else the shortened package name.
    static std::string SourceDisplayName(const ContentFileSystem& files, const ContentPackage& package);
    static std::string ShortenedSourceName(std::string_view name);

private:
    std::array<std::set<std::string>, 4> extensions_;
    std::set<std::string> all_;
};

} // namespace Veltor::Common
