#pragma once

// A persistent library of named image sets. Each set holds one image at up
// to three resolutions (full, half and a third) and is stored as a
// data-tree file "<key>.imageset" in the user's directories, the images as
// base64 PNG text. The key is JoinWithSeparator(first name, second name);
// it becomes a file name only when it is one valid file name.
//
// The images are kept decoded; when graphics are available (a renderer is
// installed when the library is made) they are also packed into the
// library's sprite sheets, one sprite per scale.

#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TextNode;
class TypeInfo;

struct ImageSet {
    std::string FirstName;
    std::string SecondName;
    // The file the images were made from; the set is stale once it is gone.
    std::string SourcePath;
    std::string Value;
    // Full, half and third scale, each when present.
    std::array<std::optional<RawImage>, 3> Images;
    // The images on the library's sheets, when it has sheets.
    std::optional<SpriteFrame> FullScaleSprite;
    std::optional<SpriteFrame> HalfScaleSprite;
    std::optional<SpriteFrame> ThirdScaleSprite;

    std::string Key() const;

    static const TypeInfo& StaticType();
};

// What a set is saved from.
class ImageSetSource {
public:
    virtual ~ImageSetSource() = default;
    virtual std::string FirstName() const = 0;
    virtual std::string SecondName() const = 0;
    // The image at scale index 0 (full), 1 (half) or 2 (third), or null.
    virtual const RawImage* Image(int32_t scaleIndex) const = 0;
    // True for a source that is not to be saved.
    virtual bool IsTransient() const { return false; }
};

class Sheet;

class ImageSetLibrary {
public:
    static constexpr std::string_view FileExtension = ".imageset";
    static constexpr int32_t SheetEdge = 512;
    // The draw scales of the full, half and third scale images.
    static constexpr std::array<float, 3> ImageScales = {1.0f, 0.5f, 0.33333334f};
    static constexpr std::string_view RootKey = "ImageSet";
    static constexpr std::array<std::string_view, 3> ImageKeys = {"FullScale", "HalfScale", "ThirdScale"};
    // Bits of the directory flags.
    static constexpr int32_t SystemDirectories = 2;
    static constexpr int32_t UserDirectories = 1;

    // Loads every definition file of SearchDirectories(3). A file that fails
    // to load is logged with its name and stops the construction. Sheets are
    // made when a renderer is installed.
    ImageSetLibrary();
    // An empty library (loads nothing), packing into the given sheets, if any.
    struct Empty {};
    explicit ImageSetLibrary(Empty, std::unique_ptr<SheetBuilder> sheets = nullptr);
    ~ImageSetLibrary();
    ImageSetLibrary(const ImageSetLibrary&) = delete;
    ImageSetLibrary& operator=(const ImageSetLibrary&) = delete;

    // A zeroed full-colour sheet of SheetEdge square, uploaded, sampled
    // linearly. NullReferenceError without a renderer.
    static std::shared_ptr<Sheet> AllocateSheet();

    // Flags bit 1: the system directory (kind 0); bit 0: the support, user
    // and older user directories (kinds 3, 1, 2), in this order.
    static std::vector<std::string> SearchDirectories(int32_t flags);

    // Loads one set; trusted sets skip the check that their source file
    // exists. A set read from a file whose name is not its key is not added.
    void LoadEntry(const TextNode& node, const std::optional<std::filesystem::path>& file, bool trusted);
    // Writes the source's set into the first directory the flags select
    // (the older user directory only when it exists) and loads it.
    // ArgumentError when the key is not one valid file name.
    void Save(const ImageSetSource& source, const std::string& sourcePath, std::string_view value, int32_t flags);
    // Removes the set and its files in the directories the flags select.
    // ArgumentError when the key is not one valid file name.
    void Delete(const ImageSetSource& source, int32_t flags);
    // Removes the sets (and files) whose source file is gone, whose source
    // fails the check, or whose file name is not their key.
    void Prune(int32_t flags, const std::function<bool(const std::filesystem::path&)>& sourceCheck);

    const OrderedMap<std::string, ImageSet>& Entries() const noexcept { return entries_; }
    // Null when there are no graphics.
    SheetBuilder* Sheets() const noexcept { return sheets_.get(); }

private:
    OrderedMap<std::string, ImageSet> entries_;
    std::unique_ptr<SheetBuilder> sheets_;
};

// a && !b.
constexpr bool FirstAndNotSecond(bool a, bool b) noexcept { return a && !b; }

} // namespace Veltor
