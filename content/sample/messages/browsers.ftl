# Texts of the sample package's browsers, multiplayer windows and dialogs.

## Buttons the windows share.
button-back = Back
button-cancel = Cancel
button-ok = OK
button-abort = Abort
button-quit = Quit

## The replay browser.
replay-browser-title = Replays
replay-browser-filters = Filters
replay-browser-replays = Recorded matches
replay-browser-reset-filters = Reset filters
replay-browser-watch = Watch
replay-browser-rename = Rename
replay-browser-delete = Delete
replay-browser-delete-all = Delete all
replay-browser-duration = Length: { $time }
replay-browser-players = Players
replay-browser-team = Team { $team }
replay-browser-no-team = No team
# A computer player of a replay: its name and its number among those of its kind.
bot-numbered-name = { $name } { $number }
replay-browser-incompatible = The replay cannot be shown: { $reason }
replay-browser-unplayable = The replay cannot be played: { $reason }
replay-browser-reason-content = it was recorded with other content.
replay-browser-reason-version = it was recorded with another version.
replay-browser-reason-watch = it cannot be watched with this content.
# Shown before a replay plays whose rules files differ from the content's.
replay-check-title = The replay cannot be played
replay-check-dismiss = Back
replay-check-other-rules = The replay was recorded on other rules than those of this content: it would lose its synchronisation, so it is not played.
replay-browser-rename-title = Rename replay
replay-browser-rename-prompt = The replay's new name:
replay-browser-rename-accept = Rename
replay-browser-delete-title = Delete replay
replay-browser-delete-text = Delete the replay { $name }?
replay-browser-delete-accept = Delete
replay-browser-delete-all-title = Delete replays
replay-browser-delete-all-text = Delete all { $count } listed replays?
replay-browser-delete-all-accept = Delete all
replay-browser-delete-failed = The replay { $file } could not be deleted.
# Replay files that do not read whole: listed with what can be read of them.
replay-browser-row-damaged = { $name } (damaged)
replay-browser-row-incomplete = { $name } (incomplete)
replay-browser-state-damaged = Damaged: it cannot be played.
replay-browser-state-incomplete = Incomplete: it plays to frame { $frame }.
replay-browser-unplayable-title = The replay cannot be played
replay-browser-unplayable-text = The replay { $name } cannot be played: { $error }
replay-filter-kind-any = Any kind of game
replay-filter-kind-single = Single player
replay-filter-kind-multi = Multiplayer
replay-filter-date-any = Any date
replay-filter-date-day = Today
replay-filter-date-week = Last 7 days
replay-filter-date-two-weeks = Last 14 days
replay-filter-date-month = Last 30 days
replay-filter-duration-any = Any length
replay-filter-duration-short = Under 5 minutes
replay-filter-duration-medium = 5 to 20 minutes
replay-filter-duration-long = 20 to 60 minutes
replay-filter-duration-epic = Over an hour
replay-filter-map-any = Any map
replay-filter-player-any = Any player
replay-filter-outcome-any = Any outcome
replay-filter-outcome-2 = Won
replay-filter-outcome-1 = Lost
replay-filter-faction-any = Any faction

## The map preview.
map-preview-downloadable = This map can be downloaded.

## The server list.
multiplayer-title = Multiplayer
multiplayer-direct-connect = Direct connect
multiplayer-create-server = Create server
server-list-filters = Filters
server-list-reload = Refresh
server-list-join = Join
server-list-filter-waiting = Waiting for players
server-list-filter-empty = Empty
server-list-filter-started = Already started
server-list-filter-protected = Password protected
server-list-filter-incompatible = Other versions
server-list-state-started = Playing
server-list-state-waiting = Waiting
server-list-state-finished = Finished
server-list-state-unknown = Unknown
server-list-no-server-selected = No game selected
server-list-map-searching = Searching...
server-list-map-unknown = Unknown map
server-list-players-count = { $count } players
server-list-bots-count = { $count } bots
server-list-spectators-count = { $count } spectators
server-list-minutes-played = Playing for { $minutes } min
server-list-waiting-protected = Waiting, password protected
server-list-waiting-open = Waiting for players
server-list-failed = The game list could not be fetched.
server-list-no-games = No games were found.
server-list-total-players = Players online: { $count }
server-list-further-clients = and { $count } more
server-list-players = Players
server-list-team = Team { $team }
server-list-no-team = No team
server-list-spectators = Spectators

## Direct connect and the new server.
direct-connect-title = Direct connect
direct-connect-address = Address:
direct-connect-port = Port:
direct-connect-join = Join
create-server-title = Create server
create-server-change-map = Change map
create-server-name = Server name:
create-server-port = Port:
create-server-password = Password:
create-server-advertise = Advertise the game online
create-server-create = Create
# One line of three labels, each drawn where the one before it ends: the
# tail's quoted blank keeps it apart from the forwarding state.
label-server-advertised = Listed online;
label-forwarding-router = the router forwards the port.
label-forwarding-searching = looking for a router...
label-forwarding-off = the port is not forwarded:
label-forwarding-tail = {" "}forward it by hand.
label-server-local-only = Open to this network only.
dialog-server-failed-title = The server could not start
dialog-server-failed-port = The server could not listen on port { $port }.
dialog-server-port-in-use = The port is in use.
dialog-server-error = { $message } (error { $code })

## Joining.
connecting-title = Connecting
label-connecting-to-endpoint = Connecting to { $endpoint }...
label-connection-failed-title = Could not connect to { $target }
label-connection-failed-default = The connection failed.
label-connection-password-required = The server asks for a password.
label-connection-password-not-required = No password is needed.
label-connection-lost-title = Disconnected from { $target }
label-connection-lost-host-left = The host has left the game.
connection-failed-password = Password:
connection-failed-retry = Retry
content-switch-title = Other content
content-switch-text = The server plays other content:
content-switch-switch = Switch
notification-mod-switch-failed = The content could not be switched.
