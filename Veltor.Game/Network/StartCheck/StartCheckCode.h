#pragma once

// Why a lobby game may not start yet (0: it may).

#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <cstdint>
#include <span>

namespace Veltor {

enum class StartCheckCode : int32_t {
    Ready = 0,
    NotAllowed = 1,
    // A start request named another map than the lobby's.
    WrongMap = 2,
    LobbyLocked = 3,
    LobbyBusy = 4,
    LobbyNotPrepared = 5,
    NotConfirmed = 6,
    // A client's copy of the map, by its map status (see StartCheckResult).
    MapNotReady = 7,
    MapMissing = 8,
    MapQueued = 9,
    MapDownloading = 10,
    MapFinishing = 11,
    MapUnsupported = 12,
    MapInvalid = 13,
    RequiredSlotEmpty = 14,
    NoPlayers = 15,
    TooFewPlayers = 16,
    Blocked = 17,
    PlayersNotReady = 18,
};

inline std::span<const EnumMember> EnumMembers(StartCheckCode) {
    static constexpr EnumMember members[] = {
        {StartCheckCode::Ready, "Ready"},
        {StartCheckCode::NotAllowed, "NotAllowed"},
        {StartCheckCode::WrongMap, "WrongMap"},
        {StartCheckCode::LobbyLocked, "LobbyLocked"},
        {StartCheckCode::LobbyBusy, "LobbyBusy"},
        {StartCheckCode::LobbyNotPrepared, "LobbyNotPrepared"},
        {StartCheckCode::NotConfirmed, "NotConfirmed"},
        {StartCheckCode::MapNotReady, "MapNotReady"},
        {StartCheckCode::MapMissing, "MapMissing"},
        {StartCheckCode::MapQueued, "MapQueued"},
        {StartCheckCode::MapDownloading, "MapDownloading"},
        {StartCheckCode::MapFinishing, "MapFinishing"},
        {StartCheckCode::MapUnsupported, "MapUnsupported"},
        {StartCheckCode::MapInvalid, "MapInvalid"},
        {StartCheckCode::RequiredSlotEmpty, "RequiredSlotEmpty"},
        {StartCheckCode::NoPlayers, "NoPlayers"},
        {StartCheckCode::TooFewPlayers, "TooFewPlayers"},
        {StartCheckCode::Blocked, "Blocked"},
        {StartCheckCode::PlayersNotReady, "PlayersNotReady"},
    };
    return members;
}

// Whether the number is one of the codes above.
constexpr bool IsDefinedStartCheckCode(int32_t code) noexcept { return code >= 0 && code <= 18; }

} // namespace Veltor
