/*
 * Ties a recording to the rules it was made with. Of hashes the names and bytes of the manifest's
 * rules files, AppendTo writes the result into the recording's information text, and CheckRecorded
 * later compares what RecordedIn finds there with the current digest. A change to how Of builds
 * its data alters the digests, so CheckRecorded would then refuse recordings made before it.
 */
#include "Veltor.Game/Content/Manifest/RulesDigest.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

namespace Veltor {

std::string RulesDigest::Of(const ContentManifest& manifest, const ReadOnlyFileSystem& files) {
    std::string data;
    // Names go in as the manifest orders them, unsorted, so reordering a list changes the digest.
    for (const std::vector<std::string>* list :
         {&manifest.FileList04(), &manifest.FileList12(), &manifest.FileList13()})
        for (const std::string& name : *list) {
            data += name;
            // The zero bytes mark where name and content end: file "ab" holding "c" gives other
            // data than file "a" holding "bc".
            data.push_back('\0');
            std::unique_ptr<Stream> stream;
            if (files.TryOpen(name, stream) && stream) {
                const std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
                data.append(bytes.begin(), bytes.end());
            }
            data.push_back('\0');
        }
    return HashHexOfText(data);
}

std::string RulesDigest::AppendTo(std::string infoText, std::string_view digest) {
    if (digest.empty()) return infoText;
    // The entry must start on its own line: "A: 1" with digest "ab12" becomes "A: 1", then
    // "RulesDigest: ab12".
    if (!infoText.empty() && infoText.back() != '\n') infoText.push_back('\n');
    return infoText + fmt::format("{}: {}\n", InfoKey, digest);
}

std::optional<std::string> RulesDigest::RecordedIn(std::span<const TextEntry> info) {
    // The first entry with both the key and a value wins; one without a value is passed over.
    for (const TextEntry& entry : info)
        if (entry.Key() && entry.Key().View() == InfoKey && entry.Node().Value())
            return std::string(entry.Node().Value().View());
    return std::nullopt;
}

void RulesDigest::CheckRecorded(std::span<const TextEntry> info, std::string_view current, std::string_view recording,
                                std::string_view content) {
    const std::optional<std::string> recorded = RecordedIn(info);
    // The whole digests are compared; only the message shortens them to 12 characters.
    if (!recorded || *recorded == current) return;
    throw InvalidDataError(fmt::format("The replay {} was recorded on other rules than those of the content {} "
                                       "(rules digest {} there, {} here): it would lose its synchronisation, so it "
                                       "is not played.",
                                       recording, content, recorded->substr(0, 12), current.substr(0, 12)));
}

} // namespace Veltor
