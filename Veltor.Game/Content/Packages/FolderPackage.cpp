/*
 * Serves a folder on disk as a content package that can also be written to. Names pass through
 * ResolveName or WritablePath, which turn them into paths relative to root_ and refuse those that
 * lead out of it by their text. Reads then join the result to root_, while Update and Delete split
 * it into parts and walk down from a handle on the root. OpenPackage tries a folder, then a zip
 * archive, then the file system's loaders.
 */
#include "Veltor.Game/Content/Packages/FolderPackage.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/DirectoryHandle.h"
#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/Content/Zip/ZipFileProbe.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace Veltor {

namespace fs = std::filesystem;

namespace {

// Works on the text alone and does not touch the disk, so it also takes paths that do not exist
// and does not follow links.
fs::path Normalised(const fs::path& path) {
    fs::path normal = path.lexically_normal();
    // "a/b/" and "a/b" are the same folder.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

// "maps/a/b.bin" gives "maps", "a" and "b.bin".
std::vector<std::string> Components(const fs::path& relative) {
    std::vector<std::string> parts;
    for (const fs::path& part : relative)
        if (!part.empty()) parts.push_back(part.string());
    return parts;
}

// Whether the name is a path below the folder as it stands: relative, its
// parts separated by single slashes, none of them "." or "..". Such a name
// is its own normal form, which files are opened by nearly always.
bool PlainRelative(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    // For "a/b" the parts are "a" and "b", and start ends at 4, past the size of 3. In "a//b" the
    // second part is empty, so the name is refused here and takes the slower route through Inside.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

[[noreturn]] void ThrowFileSystem(const char* what, const fs::path& path, const std::error_code& error) {
    throw IoError(fmt::format("Could not {} '{}': {}", what, path.string(), error.message()), error.value());
}

} // namespace

// root_ is computed from path_, so path_ must be initialised first. Opening a package on a missing
// folder creates that folder.
FolderPackage::FolderPackage(std::string path) : path_(std::move(path)), root_(Normalised(path_)) {
    if (path_.empty() || path_.find('\0') != std::string::npos)
        throw ArgumentError("A folder package needs a path without zero bytes.", "path");
    std::error_code error;
    fs::create_directories(root_, error);
    if (error) ThrowFileSystem("create the folder", root_, error);
}

// With root "/data/mods", "/data/mods/a/../b.txt" gives "b.txt", while "/data/mods/../x" gives
// "../x" and is refused. The root itself gives "." and is refused too, so a result names something
// below the root.
std::optional<fs::path> FolderPackage::Inside(const fs::path& candidate) const {
    fs::path relative = Normalised(candidate).lexically_relative(root_);
    if (relative.empty() || relative == ".") return std::nullopt;
    for (const fs::path& part : relative)
        if (part == "..") return std::nullopt;
    return relative;
}

std::optional<fs::path> FolderPackage::ResolveName(std::string_view name) const {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    if (PlainRelative(name)) return fs::path(name);
    return Inside(fs::path(path_) / fs::path(std::string(name)));
}

// Unlike ResolveName, this also takes a name that already begins with the package's path: for
// "/data/mods", both "a.txt" and "/data/mods/a.txt" give "a.txt". A refused name is an error here,
// not an empty result, so that a write never passes silently.
fs::path FolderPackage::WritablePath(std::string_view name) const {
    std::optional<fs::path> relative;
    if (!name.empty() && name.find('\0') == std::string_view::npos)
        relative = name.starts_with(path_) ? Inside(fs::path(std::string(name))) : ResolveName(name);
    if (!relative) throw ArgumentError(fmt::format("'{}' does not lie inside the folder '{}'.", name, path_), "name");
    return *relative;
}

std::vector<std::string> FolderPackage::Contents() const {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(root_, error);
    if (error) {
        // The folder may have been removed since the constructor made it; it then counts as empty.
        if (error == std::errc::no_such_file_or_directory) return names;
        ThrowFileSystem("list the folder", root_, error);
    }
    for (const fs::directory_entry& entry : entries) {
        // An entry whose kind cannot be read is left out instead of failing the whole listing.
        std::error_code ignored;
        if (entry.is_regular_file(ignored) || entry.is_directory(ignored))
            names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so sorting keeps the result the same between runs
    // and systems.
    std::sort(names.begin(), names.end());
    return names;
}

std::unique_ptr<Stream> FolderPackage::GetStream(std::string_view name) const {
    std::optional<fs::path> relative = ResolveName(name);
    if (!relative) return nullptr;
    fs::path file = root_ / *relative;
    std::error_code error;
    // With an error code given, a missing file yields false instead of an exception. A folder
    // gives null too, although Contents lists it.
    if (!fs::is_regular_file(file, error)) return nullptr;
    return std::make_unique<FileStream>(file, FileOpenMode::Read);
}

bool FolderPackage::Contains(std::string_view name) const {
    std::optional<fs::path> relative = ResolveName(name);
    std::error_code error;
    return relative && fs::is_regular_file(root_ / *relative, error);
}

std::shared_ptr<ContentPackage> FolderPackage::OpenPackage(std::string_view name, ContentFileSystem* fileSystem) {
    std::optional<fs::path> relative = ResolveName(name);
    if (!relative) return nullptr;
    // Tokens are expanded on the joined path, and the folder and zip checks below use that
    // expanded form.
    std::string expanded = ResolveDirectoryTokens((root_ / *relative).string());
    std::error_code error;
    if (fs::is_directory(expanded, error)) return std::make_shared<FolderPackage>(expanded);
    if (fs::is_regular_file(expanded, error)) {
        std::shared_ptr<WritableZipPackage> zip;
        if (ZipFileProbe::TryOpen(expanded, zip)) return zip;
    }
    std::unique_ptr<Stream> stream = GetStream(name);
    if (!stream) return nullptr;
    // Checked only now, so folders and zip archives open without a file system and a missing file
    // still gives null.
    if (fileSystem == nullptr)
        throw ArgumentNullError("fileSystem", "Opening a file as a package needs a file system.");
    std::shared_ptr<ContentPackage> package;
    if (fileSystem->TryParsePackage(stream, name, package)) return package;
    // No loader recognised the file, so the stream is still held here and has to be closed.
    stream->Close();
    return nullptr;
}

void FolderPackage::Update(std::string_view name, std::span<const uint8_t> bytes) {
    std::vector<std::string> parts = Components(WritablePath(name));
    // WritablePath never returns an empty path, so there is a last part to take: "maps/a.bin"
    // leaves the folder "maps" and the file "a.bin".
    std::string file = std::move(parts.back());
    parts.pop_back();
    std::error_code error;
    // The root may have gone since construction, and it must exist before a handle on it can be
    // opened.
    fs::create_directories(root_, error);
    if (error) ThrowFileSystem("create the folder", root_, error);
    DirectoryHandle::Open(root_).OpenChain(parts, true).ReplaceFile(file, bytes);
}

void FolderPackage::Delete(std::string_view name) {
    std::vector<std::string> parts = Components(WritablePath(name));
    std::string entry = std::move(parts.back());
    parts.pop_back();
    std::error_code error;
    // Without the root there is nothing to delete, which counts as done.
    if (!fs::is_directory(root_, error)) return;
    std::optional<DirectoryHandle> parent;
    try {
        parent.emplace(DirectoryHandle::Open(root_).OpenChain(parts, false));
    } catch (const CodedIoError& missing) {
        // A folder missing on the way means the entry is not there either, so this is no error;
        // other failures go on to the caller.
        if (missing.Code() == static_cast<int32_t>(IoFailureCode::NotFound)) return;
        throw;
    }
    parent->Remove(entry);
}

} // namespace Veltor
