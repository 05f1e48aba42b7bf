/*
 * Reads image set files from the platform's directories into memory, and writes, deletes and
 * prunes them there. Files and saved sources share one path: Save builds the same text tree that a
 * file holds and passes it to LoadEntry, which decodes the images, packs them when there are
 * sheets and stores the set under its key. The sheets must exist before the first load, because
 * LoadEntry is where the sprites are made.
 */
#include "Veltor.Game/Services/ImageSetLibrary.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"
#include "Veltor.Game/Support/Text/TextFormatting.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace Veltor {

namespace {

constexpr std::string_view ImageSetLogChannel = "imagesets";

// The error-code form answers false for a file that vanishes or cannot be queried, so such an item
// is passed over instead of ending the load.
bool IsDefinitionFile(const std::filesystem::directory_entry& item) {
    std::error_code error;
    return item.is_regular_file(error) && item.path().extension() == ImageSetLibrary::FileExtension;
}

// A missing directory gives an empty list. One that cannot be opened does too, because the
// iterator then starts at its end.
std::vector<std::filesystem::path> DefinitionFiles(const std::string& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) return files;
    for (const auto& item : std::filesystem::directory_iterator(directory, error))
        if (IsDefinitionFile(item)) files.push_back(item.path());
    // Directory order is the file system's; load in name order.
    std::sort(files.begin(), files.end());
    return files;
}

// The set's key as a file name, or ArgumentError.
std::string KeyFileName(const ImageSetSource& source) {
    std::string key = JoinWithSeparator(source.FirstName(), source.SecondName());
    // The extension is part of the check, so what is tested is exactly the name that Save writes
    // and Delete removes.
    if (!StorageKey::IsValidFileName(key + std::string(ImageSetLibrary::FileExtension)))
        throw ArgumentError(fmt::format("The image set key '{}' is not a file name.", key), "source");
    return key + std::string(ImageSetLibrary::FileExtension);
}

// An empty path and a path that cannot be queried both count as missing.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

} // namespace

std::string ImageSet::Key() const { return JoinWithSeparator(FirstName, SecondName); }

// These names are the keys that Save writes as text and that LoadNew reads back, so the two must
// change together. The images are not described here; LoadEntry decodes them by hand.
const TypeInfo& ImageSet::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ImageSet>("ImageSet")
                                      .Field("FirstName", &ImageSet::FirstName)
                                      .Field("SecondName", &ImageSet::SecondName)
                                      .Field("SourcePath", &ImageSet::SourcePath)
                                      .Field("Value", &ImageSet::Value);
    return info;
}

ImageSetLibrary::ImageSetLibrary(Empty, std::unique_ptr<SheetBuilder> sheets) : sheets_(std::move(sheets)) {}

ImageSetLibrary::~ImageSetLibrary() = default;

std::shared_ptr<Sheet> ImageSetLibrary::AllocateSheet() {
    auto sheet = std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(SheetEdge, SheetEdge));
    // The pixel buffer is created before CommitData so that there is something to upload.
    sheet->GetData();
    sheet->CommitData()->SetSamplingFilter(TextureFilter::Linear);
    return sheet;
}

// The sheets come first, since LoadEntry packs sprites only when sheets_ is set. Sets are loaded
// as untrusted, so one whose source file is gone is left out without an error, while a file that
// fails to parse or decode ends the construction.
ImageSetLibrary::ImageSetLibrary() {
    if (QuadBatchRenderer::Current() != nullptr)
        sheets_ = std::make_unique<SheetBuilder>(Sheet::FullColourKind, &ImageSetLibrary::AllocateSheet, 1);
    for (const std::string& directory : SearchDirectories(SystemDirectories | UserDirectories)) {
        for (const std::filesystem::path& file : DefinitionFiles(directory)) {
            try {
                std::vector<TextEntry> entries = ParseTextFile(file, true);
                // A file without entries is an error here, as front() needs at least one; Prune
                // treats the same file as stale and removes it.
                if (entries.empty())
                    throw ContentError(fmt::format("The image set file {} holds no set.", file.string()));
                LoadEntry(entries.front().Node(), file, false);
            } catch (const std::exception& error) {
                WriteLogLine(ImageSetLogChannel, "The image set file " + file.string() + " could not be loaded:");
                WriteLogError(ImageSetLogChannel, error);
                throw;
            }
        }
    }
}

// The order matters to Save, which writes to the first directory. Flags 3 give system, support,
// user, older user; flags 1 give the last three; flags 0 give an empty list.
std::vector<std::string> ImageSetLibrary::SearchDirectories(int32_t flags) {
    std::vector<std::string> directories;
    directories.reserve(4);
    if ((flags & SystemDirectories) != 0)
        directories.push_back(PlatformPaths::GetDirectory(PlatformPaths::SystemDirectoryKind));
    if ((flags & UserDirectories) != 0) {
        directories.push_back(PlatformPaths::GetDirectory(PlatformPaths::SupportDirectoryKind));
        directories.push_back(PlatformPaths::GetDirectory(PlatformPaths::UserDirectoryKind));
        directories.push_back(PlatformPaths::GetDirectory(PlatformPaths::OlderUserDirectoryKind));
    }
    return directories;
}

void ImageSetLibrary::LoadEntry(const TextNode& node, const std::optional<std::filesystem::path>& file, bool trusted) {
    ImageSet set = TypedObjectLoader::LoadNew<ImageSet>(node);
    // One index ties together the key, the draw scale, the image slot and the sprite slot: index 1
    // is HalfScale, 0.5 and HalfScaleSprite. A resolution that is absent or empty leaves its slots
    // unset.
    for (std::size_t i = 0; i < ImageKeys.size(); ++i) {
        const TextEntry* entry = node.EntryWithKey(ImageKeys[i]);
        if (entry == nullptr || entry->Node().Value().View().empty()) continue;
        std::vector<uint8_t> png = Base64Decode(entry->Node().Value().View());
        // The stream reads from the png bytes, so they must stay alive until RawImage has decoded
        // them.
        SpanReadStream stream(png);
        set.Images[i] = RawImage(stream);
        if (sheets_ != nullptr) {
            std::optional<SpriteFrame>* sprites[] = {&set.FullScaleSprite, &set.HalfScaleSprite, &set.ThirdScaleSprite};
            sprites[i]->emplace(sheets_->AddImage(*set.Images[i], ImageScales[i]));
        }
    }
    std::string key = set.Key();
    if (!trusted && !Exists(set.SourcePath)) return;
    // A file named a.imageset that holds the key b is skipped. Save passes no file, so its set has
    // no name to compare.
    if (file && file->stem().string() != key) return;
    entries_.Set(std::move(key), std::move(set));
}

void ImageSetLibrary::Save(const ImageSetSource& source, const std::string& sourcePath, std::string_view value,
                           int32_t flags) {
    if (source.IsTransient()) return;
    // The name is checked before anything is stored or written, so a bad key leaves both memory
    // and disk unchanged.
    std::string fileName = KeyFileName(source);
    std::vector<TextEntry> children;
    children.emplace_back(SharedText("FirstName"), SharedText(source.FirstName()), SharedText());
    children.emplace_back(SharedText("SecondName"), SharedText(source.SecondName()), SharedText());
    children.emplace_back(SharedText("SourcePath"), SharedText(sourcePath), SharedText());
    children.emplace_back(SharedText("Value"), SharedText(value), SharedText());
    for (int32_t i = 0; i < static_cast<int32_t>(ImageKeys.size()); ++i)
        if (const RawImage* image = source.Image(i))
            children.emplace_back(SharedText(ImageKeys[i]), SharedText(Base64Encode(image->EncodePng())), SharedText());
    TextEntry root(SharedText(RootKey), SharedText(), std::move(children));
    // Loading the tree that is about to be written gives the set in memory the same form as one
    // read from a file. It is trusted, so the source file need not exist.
    LoadEntry(root.Node(), std::nullopt, true);

    // The loop returns after one file is written: flags 1 write to the support directory, flags 3
    // to the system directory. With flags 0 the set stays in memory only.
    for (const std::string& directory : SearchDirectories(flags)) {
        if (directory == PlatformPaths::GetDirectory(PlatformPaths::OlderUserDirectoryKind) && !Exists(directory))
            continue;
        std::filesystem::create_directories(directory);
        WriteTextNodesToFile(std::span(&root, 1), std::filesystem::path(directory) / fileName);
        return;
    }
}

void ImageSetLibrary::Delete(const ImageSetSource& source, int32_t flags) {
    std::string fileName = KeyFileName(source);
    // The entry leaves memory whatever the flags are; they select only the directories whose files
    // are removed.
    entries_.Remove(JoinWithSeparator(source.FirstName(), source.SecondName()));
    for (const std::string& directory : SearchDirectories(flags)) {
        std::error_code error;
        // Most directories need not hold the file; the error code keeps a missing one from
        // throwing.
        std::filesystem::remove(std::filesystem::path(directory) / fileName, error);
    }
}

void ImageSetLibrary::Prune(int32_t flags, const std::function<bool(const std::filesystem::path&)>& sourceCheck) {
    for (const std::string& directory : SearchDirectories(flags)) {
        // The list is complete before the loop begins, so removing files does not disturb the
        // directory walk.
        for (const std::filesystem::path& file : DefinitionFiles(directory)) {
            std::vector<TextEntry> entries = ParseTextFile(file, true);
            ImageSet set = entries.empty() ? ImageSet{} : TypedObjectLoader::LoadNew<ImageSet>(entries.front().Node());
            std::string key = set.Key();
            bool nameMatches = file.stem().string() == key;
            // A file is kept only when all three tests pass. The check is optional and is asked
            // only about sources that exist.
            if (Exists(set.SourcePath) && (!sourceCheck || sourceCheck(set.SourcePath)) && nameMatches) continue;
            // LoadEntry does not add a file under a foreign name, so an entry with this key would
            // come from another file and must stay.
            if (nameMatches) entries_.Remove(key);
            std::error_code error;
            std::filesystem::remove(file, error);
            WriteLogLine(ImageSetLogChannel, "Removed the stale image set file " + file.string());
        }
    }
}

} // namespace Veltor
