#pragma once

// One piece of music of the rules: its file, title and volume, and after
// Load whether the file is there and how long it plays. Read from an entry
// such as
//
//   intro: The Beginning
//       Filename: intro_theme
//       Extension: ogg
//       Volume: 0.8
//       Hidden: true
//
// whose file is intro_theme.ogg; without Filename the key is the base name,
// without Extension the extension is wav.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

class ReadOnlyFileSystem;
class TextNode;

class MusicTrack {
public:
    static constexpr std::string_view FileKey = "Filename";
    static constexpr std::string_view ExtensionKey = "Extension";
    static constexpr std::string_view VolumeKey = "Volume";
    static constexpr std::string_view FlagKey = "Hidden";
    static constexpr std::string_view DefaultExtension = "wav";
    static constexpr std::string_view Separator = ".";

    // A value that does not parse raises the parser's error.
    MusicTrack(std::string_view key, const TextNode& node);

    const std::string& FileName() const noexcept { return fileName_; }
    const std::string& Title() const noexcept { return title_; }
    // Kept out of the track lists the player is shown.
    bool Flag() const noexcept { return flag_; }
    float Volume() const noexcept { return volume_; }

    // Whole seconds; 0 until Load reads the file.
    int32_t Length() const noexcept { return length_; }
    void SetLength(int32_t seconds) noexcept { length_ = seconds; }
    bool Exists() const noexcept { return exists_; }
    void SetExists(bool exists) noexcept { exists_ = exists; }

    // Looks the file up. A file that is there makes the track exist; its
    // length comes from the first sound loader that recognises it (none:
    // the length stays 0). A loader's error is raised again as a
    // ContentError naming the file, with the track marked existing.
    void Load(const ReadOnlyFileSystem& files, std::span<const std::unique_ptr<Object>> loaders);

private:
    std::string fileName_;
    std::string title_;
    bool flag_ = false;
    float volume_ = 1.0f;
    int32_t length_ = 0;
    bool exists_ = false;
};

} // namespace Veltor
