/*
 * Walks a fixed list of archives in one folder, and the archives nested in them, and gathers their
 * content entries without duplicates. ScanDirectory builds one state that the whole scan shares:
 * items, digests, byte counters, limits and cancellation. ScanArchive fills it and calls itself
 * for nested archives, so limits and duplicate checks hold across archives and not per archive. A
 * read failure ends the candidate it happened in, while cancellation ends the scan. ReadExactly
 * serves both the scan and the separate text list reader.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Import/ArchiveContentScanner.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Import/ImportFileAccess.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/DiagnosticText.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Risk/FileRiskClassifier.h"

#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"
#include "Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace Veltor::Yarv2 {

namespace {

// Folds ASCII letters only, so .DAT matches .dat whatever the locale. The sizes are compared first
// because std::equal does not check the end of the second range.
bool ScanExtensionIs(std::string_view extension, std::string_view wanted) {
    return extension.size() == wanted.size() &&
           std::equal(extension.begin(), extension.end(), wanted.begin(), [](char a, char b) {
               const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
               return lower(a) == lower(b);
           });
}

// Disposes the archive (and so gives its stream back) on every exit.
struct ScanArchiveGuard {
    std::shared_ptr<Common::ArchiveIndex> Archive;
    ~ScanArchiveGuard() {
        if (Archive) Archive->Dispose();
    }
};

std::shared_ptr<Common::ArchiveIndex> OpenScanArchive(std::unique_ptr<Stream> stream, std::string_view name,
                                                      const ArchiveContentScanner::ScanState& state) {
    return Common::ArchiveIndex::Read(std::move(stream), std::string(name), state.KnownNames, state.Context,
                                      Common::StandInArchiveKeyScheme::Instance());
}

void ThrowIfScanCancelled(const std::stop_token& cancellation) {
    if (cancellation.stop_requested()) throw OperationCanceledError();
}

} // namespace

std::vector<ScannedContentItem> ArchiveContentScanner::ScanDirectory(const std::string& directory,
                                                                     std::span<const std::string> knownNames,
                                                                     std::stop_token cancellation) {
    return ScanDirectory(directory, knownNames, std::move(cancellation), Limits{});
}

std::vector<ScannedContentItem> ArchiveContentScanner::ScanDirectory(const std::string& directory,
                                                                     std::span<const std::string> knownNames,
                                                                     std::stop_token cancellation,
                                                                     const Limits& limits) {
    if (directory.empty()) throw ArgumentError("The directory to scan must be named.", "directory");
    // The scan bounds the depth itself, one reader a level, so the readers'
    // own context only has to let every level open.
    ScanState state{
        {},
        {},
        0,
        0,
        cancellation,
        PackageReadContext(cancellation, PackageReadGuard::AllowAll(), limits.MaxDepth + 1, INT32_MAX, INT64_MAX),
        knownNames,
        limits};
    // The order of the candidates matters: when two archives hold the same bytes, the item keeps
    // the name from the first one, and the limits are used up in this order.
    for (const std::string_view name : CandidateFileNames) {
        ThrowIfScanCancelled(cancellation);
        std::string path = directory;
        if (path.back() != '/') path += '/';
        path += name;
        if (KindAtPath(path) == PathKind::None) continue;
        try {
            // The guard lives inside the try block, so the archive is disposed before a handler
            // runs or the next candidate opens.
            ScanArchiveGuard archive{OpenScanArchive(OpenUserFileStream(path), name, state)};
            ScanArchive(*archive.Archive, 0, state);
        } catch (const OperationCanceledError&) {
            throw;
        } catch (const IoError& error) {
            WriteContentDiagnostic(fmt::format("Could not scan the archive {}: {}", name, error.what()));
        } catch (const EndOfStreamError& error) {
            WriteContentDiagnostic(fmt::format("Could not scan the archive {}: {}", name, error.what()));
        } catch (const InvalidDataError& error) {
            WriteContentDiagnostic(fmt::format("Could not scan the archive {}: {}", name, error.what()));
        } catch (const ContentError& error) {
            WriteContentDiagnostic(fmt::format("Could not scan the archive {}: {}", name, error.what()));
        } catch (const FormatError& error) {
            WriteContentDiagnostic(fmt::format("Could not scan the archive {}: {}", name, error.what()));
        } catch (const NotSupportedError& error) {
            WriteContentDiagnostic(fmt::format("Could not scan the archive {}: {}", name, error.what()));
        } catch (const OverflowError& error) {
            WriteContentDiagnostic(fmt::format("Could not scan the archive {}: {}", name, error.what()));
        }
    }
    // The move is spelled out because a member of a local is not moved from implicitly on return;
    // without it the collected bytes would be copied.
    return std::move(state.Items);
}

void ArchiveContentScanner::ScanArchive(Common::ArchiveIndex& archive, int32_t depth, ScanState& state) {
    const auto full = [&state] { return static_cast<int64_t>(state.Items.size()) >= state.Bounds.MaxItems; };
    // The top archive has depth 0 and the limit is inclusive, so a MaxDepth of 8 lets nine levels
    // be walked. That is why the read context above gets MaxDepth + 1.
    if (depth > state.Bounds.MaxDepth || full()) return;
    std::vector<std::string> names = archive.Contents();
    // Sorting makes the result repeatable: which of two equal entries is kept, and which entries
    // fit before a limit is reached, depends on the order of the names.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        ThrowIfScanCancelled(state.Cancellation);
        if (full()) return;
        const std::string_view extension = PathExtension(name);
        const bool scanned = std::any_of(ScannedExtensions.begin(), ScannedExtensions.end(),
                                         [&](std::string_view known) { return ScanExtensionIs(extension, known); });
        if (scanned) {
            const std::unique_ptr<Stream> entry = archive.GetStream(name);
            if (!entry || !entry->CanRead() || !entry->CanSeek()) continue;
            const int64_t length = entry->Length();
            // An empty or oversized entry is passed over and the walk goes on, unlike the running
            // totals below, which end it. Checking before the read also bounds the buffer
            // ReadExactly allocates.
            if (length < 1 || length > state.Bounds.MaxEntryBytes) continue;
            const int64_t total = state.Total + length;
            // Either cap ends this archive's walk; the caller goes on.
            if (total > state.Bounds.MaxTotalBytes || state.Held + length > state.Bounds.MaxHeldBytes) return;
            std::vector<uint8_t> bytes = ReadExactly(*entry, length);
            std::string digest = HashHexOfBytes(bytes);
            // The set takes a copy of the digest, which must happen before the digest is moved
            // into the item. A duplicate has been read by now, but its bytes are dropped and
            // neither counter grows.
            if (state.Digests.insert(digest).second) {
                state.Items.push_back({name, std::move(bytes), std::move(digest)});
                state.Total = total;
                state.Held += length;
            }
        } else if (ScanExtensionIs(extension, NestedArchiveExtension)) {
            std::unique_ptr<Stream> entry = archive.GetStream(name);
            if (!entry || !entry->CanRead() || !entry->CanSeek()) continue;
            // A level too deep is not even read.
            if (depth + 1 > state.Bounds.MaxDepth) continue;
            // The reader takes over the entry's stream, and the guard disposes it before the next
            // name, so one nested reader at a time is open per level.
            ScanArchiveGuard nested{OpenScanArchive(std::move(entry), name, state)};
            ScanArchive(*nested.Archive, depth + 1, state);
        }
    }
}

// Allocates the full count before reading, so a caller must cap the count first, as the entry
// limit and the text list limit do. A negative count is refused before the cast, which would turn
// it into a huge size.
std::vector<uint8_t> ArchiveContentScanner::ReadExactly(Stream& stream, int64_t count) {
    if (count < 0) throw ArgumentOutOfRangeError("count", "The byte count must not be negative.");
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    size_t done = 0;
    // One read may deliver fewer bytes than asked for, so the loop continues behind what has
    // arrived. A count of 0 returns an empty vector without reading.
    while (done < bytes.size()) {
        const int32_t got = stream.Read(std::span<uint8_t>(bytes).subspan(done));
        if (got <= 0) throw EndOfStreamError();
        done += static_cast<size_t>(got);
    }
    return bytes;
}

std::vector<std::string> ArchiveContentScanner::ReadTextList(const std::string& path) {
    if (path.empty() || KindAtPath(path) == PathKind::None) return {};
    const std::unique_ptr<Stream> stream = OpenUserFileStream(path);
    const int64_t length = stream->Length();
    if (length > MaxTextListBytes)
        throw InvalidDataError(fmt::format("The list '{}' is larger than {} bytes.", path, MaxTextListBytes));
    const std::vector<uint8_t> bytes = ReadExactly(*stream, length);
    std::vector<std::string> lines;
    std::string line;
    // Splits at line feeds and drops one carriage return before each: the bytes of "a\r\n\r\nb"
    // give "a" and "b", as the middle line is empty once its carriage return is gone.
    for (const uint8_t byte : bytes) {
        if (byte == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) lines.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is cleared before the next line
            // is built in it.
            line.clear();
        } else {
            line.push_back(static_cast<char>(byte));
        }
    }
    // A last line without a line feed never reaches the branch above and is finished here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

} // namespace Veltor::Yarv2
