/*
 * Describes the hosting section to the typed loader and saver. The Marker calls attach help text
 * by field name, and the Field calls bind each text name to a member. SettingsSectionOf returns
 * this description from Type(), and through it UserSettings finds the fields it reads from a file,
 * overrides from launch words and writes back. The defaults are not set here: they come from the
 * member initializers in the header, which CreateDefault brings back in a fresh section for
 * comparison.
 */
#include "Veltor.Game/Settings/ServerSettingsSection.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"

namespace Veltor {

// UserSettings walks the rows listed here, so a member without a Field row is neither loaded,
// saved nor open to a launch word. The text name is also the last part of the field's launch word,
// so changing it makes words with the old name miss the field. FieldMarker<SecretSetting>() names
// no field, unlike the documentation markers, so it must stay directly after the Password row.
const TypeInfo& ServerSettingsSection::StaticType() {
    using S = ServerSettingsSection;
    // The chain runs once, on the first call, and the language makes other threads wait until it
    // is done. With Port's default of 1234, a section holding 1234 writes no Port line, while one
    // holding 1300 does.
    static const TypeInfo& info =
        TypeInfo::Describe<S>("ServerSettingsSection")
            .Marker(FieldDocumentationText{"Name", "The name of the game in the server list."})
            .Marker(FieldDocumentationText{"Port", "The network port the game is hosted on."})
            .Marker(
                FieldDocumentationText{"ListenAddress", "The address the game is hosted on; empty for every network."})
            .Marker(FieldDocumentationText{"Password", "The password that players must give to join; empty for none."})
            .Marker(FieldDocumentationText{"AllowSpectators", "Whether players may join as spectators."})
            .Marker(FieldDocumentationText{"Dedicated", "Whether the server runs without a local player."})
            .Field("Name", &S::Name)
            .Field("Description", &S::Description)
            .Field("Map", &S::Map)
            .Field("MapPool", &S::MapPool)
            .Field("AllowRemoteMapLookups", &S::AllowRemoteMapLookups)
            .Field("LobbyTitle", &S::LobbyTitle)
            .Field("Port", &S::Port)
            .Field("ListenAddress", &S::ListenAddress)
            .Field("AllowSpectators", &S::AllowSpectators)
            .Field("InstallStartupHook", &S::InstallStartupHook)
            .Field("StartupHookValue", &S::StartupHookValue)
            .Field("Dedicated", &S::Dedicated)
            .Field("LockBots", &S::LockBots)
            .Field("EnableSingleplayer", &S::EnableSingleplayer)
            .Field("DisableTeamChat", &S::DisableTeamChat)
            .Field("EnableSyncReports", &S::EnableSyncReports)
            .Field("EnableVoteKick", &S::EnableVoteKick)
            .Field("AdvertiseOnline", &S::AdvertiseOnline)
            .Field("LanBeaconAddress", &S::LanBeaconAddress)
            .Field("RequireReadyToStart", &S::RequireReadyToStart)
            .Field("KickIdleClients", &S::KickIdleClients)
            .Field("JoinChatDelay", &S::JoinChatDelay)
            .Field("KickGracePeriod", &S::KickGracePeriod)
            .Field("VoteKickThreshold", &S::VoteKickThreshold)
            .Field("ConnectTimeout", &S::ConnectTimeout)
            .Field("LogJoins", &S::LogJoins)
            .Field("PingInterval", &S::PingInterval)
            .Field("IdleTimeout", &S::IdleTimeout)
            .Field("MaxConnections", &S::MaxConnections)
            .Field("MaxConnectionsPerAddress", &S::MaxConnectionsPerAddress)
            .Field("MaxFrameSize", &S::MaxFrameSize)
            .Field("Password", &S::Password)
            .FieldMarker<SecretSetting>()
            .Field("Ban", &S::Ban)
            .Field("RequireProfile", &S::RequireProfile)
            .Field("ProfileAllowList", &S::ProfileAllowList)
            .Field("ProfileBanList", &S::ProfileBanList)
            .Field("FloodInterval", &S::FloodInterval)
            .Field("FloodMessageCount", &S::FloodMessageCount)
            .Field("FloodCooldown", &S::FloodCooldown)
            .Field("SendTimeout", &S::SendTimeout)
            .Field("ShareAnonymizedIPs", &S::ShareAnonymizedIPs)
            .Field("EnableGeoIP", &S::EnableGeoIP)
            .Field("TimestampFormat", &S::TimestampFormat)
            .Field("RecordReplays", &S::RecordReplays)
            .Field("EnableLintChecks", &S::EnableLintChecks)
            .Field("DiscoverNatDevices", &S::DiscoverNatDevices)
            .Field("KickPollDuration", &S::KickPollDuration)
            .Field("KickPollCooldown", &S::KickPollCooldown);
    // UserSettings compares field descriptions by address when it looks up launch values, which
    // relies on each call handing out this same object.
    return info;
}

} // namespace Veltor
