#pragma once

// The small steps the atomic write and the directory creation share: the
// hook calls, the numbered checkpoints, the directory sync, the content
// checks and the slot that keeps the first failure of a run.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class StorageRoot;

// The buffer of every file stream of the writes and their read-backs.
inline constexpr std::size_t StorageStreamBuffer = 81920;

// OperationCanceledError when the token asks to stop; no token never does.
void CheckToken(const CancellationSource* token);

StorageOutcome CallPathGuard(const StorageRoot& root, const std::string& path, bool isDirectory, bool checkToken,
                             const CancellationSource* token);
StorageOutcome CallDirectoryHook(const StorageRoot& root, const std::string& directoryPath, bool checkToken,
                                 const CancellationSource* token);
StorageOutcome RunCheckpoint(const StorageRoot& root, int32_t step, bool checkToken, const CancellationSource* token);
StorageOutcome SyncDirectoryDescriptor(const StorageRoot& root, int descriptor);

// Sets the slot to the outcome only while the slot is empty and only when
// the outcome failed.
void KeepFirstFailure(std::optional<StorageOutcome>& slot, const StorageOutcome& outcome);

// 0 equal; 1 the expected file but other bytes or size; 2 not the expected
// single-link regular file, or it cannot be examined.
int32_t VerifyFileContent(const StorageRoot& root, int directory, const std::string& name,
                          const FileStatusRecord& expected, std::span<const uint8_t> bytes);
bool FileContentMatches(const StorageRoot& root, int directory, const std::string& name,
                        const FileStatusRecord& expected, std::span<const uint8_t> bytes);
// The stream holds exactly the bytes and then ends. A read that raises
// answers false.
bool StreamEqualsBytes(Stream& stream, std::span<const uint8_t> bytes);

// Whether a mapped path stays below the root: non-empty components with no
// "." or ".." and no NUL. Path mode hands such a path to the system whole,
// and a walk would follow ".." out of the root.
bool IsPlainRelativePath(std::string_view path) noexcept;

} // namespace Veltor::Yarv2
