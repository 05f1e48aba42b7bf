#pragma once

// The fixed texts of the store, chosen once: every check, builder and file
// layer table spells them from here, so a name that one part writes is a
// name that every other part accepts.

#include <array>
#include <string_view>

namespace Veltor::Yarv2 {

struct StorageVocabulary {
    // A safe name holds none of these, so it never reaches outside its
    // folder or means something to a shell or another file system.
    static constexpr std::array<char, 4> ForbiddenCharacters{'/', '\\', ':', '*'};
    static constexpr std::string_view CurrentDirectory = ".";
    static constexpr std::string_view ParentDirectory = "..";

    // The six names of the store's own files, in table order: the two of
    // entry 0, entry 1's, the two of entry 2, entry 3's. The names of entries
    // 0 and 2 and the hashed names lie one folder down (the folder of their
    // item kind), so that a stored batch can tell its files by their folder.
    static constexpr std::string_view Entry0Prefix = "store/";
    static constexpr std::string_view Entry0KeyA = "head";
    static constexpr std::string_view Entry0KeyB = "tail";
    static constexpr std::string_view Entry1Key = "manifest";
    static constexpr std::string_view Entry1StoreName = "manifest.dat";
    static constexpr std::string_view Entry2Prefix = "index/";
    static constexpr std::string_view Entry2KeyA = "maps";
    static constexpr std::string_view Entry2KeyB = "packages";
    static constexpr std::string_view Entry3Key = "lock";
    static constexpr std::string_view Entry3StoreName = "store.lock";
    static constexpr std::array<std::string_view, 6> StoreNames{"store/head", "store/tail",     "manifest.dat",
                                                                "index/maps", "index/packages", "store.lock"};
    // The same six as the files are named inside their folder: safe names,
    // as the manifest's required names and the well-known entries of a
    // storage location spell them.
    static constexpr std::array<std::string_view, 6> StoreFileNames{"head", "tail",     "manifest.dat",
                                                                    "maps", "packages", "store.lock"};

    // Entries named after their content: prefix, 40 hexadecimal digits, suffix.
    static constexpr std::string_view HashedPrefix = "blobs/";
    static constexpr std::string_view HashedSuffix = ".dat";
    // A file still being written ends with this.
    static constexpr std::string_view MarkerSuffix = ".mark";
    // Journal names: this prefix, 20 digits of the sequence number, '-', the id.
    static constexpr std::string_view JournalPrefix = "jn";
    // Tagged identifiers: the tag letter and '-'.
    static constexpr std::string_view TaggedPrefixC = "c-";
    static constexpr std::string_view TaggedPrefixP = "p-";
    // The folder of each item kind, 0 to 4: the names a journal entry
    // changes start with one of them and '/'.
    static constexpr std::array<std::string_view, 5> KindFolders{"store", "manifest", "index", "lock", "blobs"};
};

} // namespace Veltor::Yarv2
