/*
 * Lists the candidate files directly below the content root, sorts them and wraps each in an item
 * with a hashed identity.
 */
#include "Veltor.Game/Content/RetailImport/LegacyItemFinder.h"

#include "Veltor.Game/Content/RetailImport/RetailContentFiles.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace fs = std::filesystem;

namespace {

std::string IdentityOf(const fs::path& path) {
    // The folder takes no part, so moving an install keeps its identities: a 10-byte
    // "TESK-MAIN.DAT" hashes the text "tesk-main.dat:10".
    return HashHexOfText(fmt::format("{}:{}", AsciiLowerCase(path.filename().string()), fs::file_size(path)));
}

} // namespace

FileLegacyItem::FileLegacyItem(fs::path path, std::string identity)
    : path_(std::move(path)), identity_(std::move(identity)), display_(path_.filename().string()) {}

const LegacyItemFinder::ItemList
LegacyItemFinder::Find(const fs::path& contentRoot, const fs::path& /*referenceFolder*/, std::stop_token cancellation) {
    ItemList items;
    std::error_code missing;
    // Keeps a missing root from reaching the iterator below, which would throw.
    if (!fs::is_directory(contentRoot, missing)) return items;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(contentRoot)) {
        if (cancellation.stop_requested()) throw OperationCanceledError();
        if (IsCandidateFile(entry.path())) files.push_back(entry.path());
    }
    // Directory iteration has no set order; sorting makes the item order repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) items.push_back(std::make_shared<FileLegacyItem>(file, IdentityOf(file)));
    return items;
}

} // namespace Veltor
