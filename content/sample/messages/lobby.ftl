# Texts of the sample package's lobby, map chooser and their dialogs.

## The lobby window
lobby-players-tab = Players
lobby-options-tab = Options
lobby-music-tab = Music
lobby-servers-tab = Servers
lobby-change-map = Change map
lobby-slots-menu = Slots
lobby-reset-options = Reset options
lobby-leave = Leave
button-leave-skirmish = Back
lobby-start = Start
lobby-join-slot = Take this seat
lobby-no-music = The sample content has no music.
lobby-column-name = Player
lobby-column-colour = Colour
lobby-column-faction = Faction
lobby-column-team = Team
lobby-column-handicap = Handicap
lobby-column-spawn = Start
lobby-column-ready = Ready
lobby-force-start-text = Some players are not ready.
lobby-force-start-kick-warning = Players who are not ready will be removed.
lobby-force-start-accept = Start anyway
lobby-force-start-cancel = Wait

## Slots and their menus
label-open-slot = Open
label-closed-slot = Closed
label-slot-group = Slot
label-bots-group = Bots
label-no-bots-group = No bots
label-faction-group = Factions
label-slot-menu-bots = Bots
label-slot-menu-add-bots = Add bots
label-slot-menu-remove-bots = Remove bots
label-slot-menu-teams = Teams
label-slot-menu-team-count = { $count } teams
label-slot-menu-humans-vs-bots = Humans against bots
label-slot-menu-own-teams = Each on their own
label-latency-good = Good
label-latency-moderate = Moderate
label-latency-poor = Poor
label-latency-unknown = Unknown
label-text-missing = (none)

## Chat
label-chat-all = All
label-chat-team = Team
button-general-chat = All
button-team-chat = Team
label-chat-cooldown = Chat is available again in { $seconds } s.
label-chat-unavailable = Chat is not available.
label-chat-disabled = Chat is disabled.
label-chat-availability = Chat opens in { $seconds } s.
chat-temporarily-disabled = Chat is disabled for a moment.

## The start button's states
lobby-start-not-allowed = Only the host can start
lobby-start-waiting = Starting...
lobby-start-locked = The lobby is locked
lobby-start-not-prepared = Waiting for the players
lobby-start-slot-empty = A required seat is empty
lobby-start-no-players = Nobody plays
lobby-start-too-few-players = Too few players
lobby-start-blocked = The match cannot start
lobby-start-map-not-ready = { $player } lacks the map
lobby-start-map-not-ready-count = { $count } lack the map
lobby-start-downloading = { $player } downloads the map ({ $progress })
lobby-start-downloading-count = { $count } download the map ({ $progress })
lobby-start-finishing = { $player } prepares the map
lobby-start-finishing-count = { $count } prepare the map
lobby-start-map-unusable = { $player } cannot use the map
lobby-start-map-unusable-count = { $count } cannot use the map
lobby-start-and-others = { $text } and others
lobby-start-clients-count = { $count } players

## The host's notices
joined-the-game = { $name } joined.
left-the-lobby = { $name } left.
player-left = { $name } left the game.
observer-left = { $name } stopped watching.
new-admin = { $name } is the host now.
new-admin-chosen = { $name } is the host now.
map-changed = { $player } chose the map { $map }.
option-changed = { $player } set { $option } to { $value }.
option-setting = { $option }: { $value }
option-locked = This option cannot be changed.
invalid-option = There is no such option.
lobby-option-unknown-value = Unknown value
invalid-bot-type = There is no such computer player.
invalid-faction = There is no such faction.
invalid-team-count = That number of teams does not fit.
slot-occupied-by-player = That seat is taken.
admin-change-map = Only the host changes the map.
admin-option-commands = Only the host changes options.
admin-slot-commands = Only the host changes seats.
admin-assign-teams = Only the host assigns teams.
admin-kick = Only the host removes players.
admin-transfer-admin = Only the host hands over the lobby.
admin-move-to-spectators = Only the host moves players to the spectators.
admin-allow-spectators = Only the host allows spectators.
admin-replace-lobby = Only the host replaces the lobby.
start-not-allowed = Only the host starts the match.
start-blocked = The match cannot start yet.
start-refused = The match could not start.
start-required-slot-empty = A required seat is empty.
start-too-few-players = There are too few players.
two-humans-required = This server needs two human players.
lobby-state-notice = This lobby has special settings.
map-players-notice = This map has its own rules for players.
not-while-ready = Not while you are ready.
map-unavailable = That map is not available.
searching-map = Looking for the map...
spectators-not-allowed = Spectators are not allowed.
unknown-server-command = Unknown command.
malformed-command = That command is malformed.
command-unavailable-in-game = Not during a match.
no-such-client = There is no such player.
no-such-client-for-admin = There is no such player.
cannot-kick-self = You cannot remove yourself.
cannot-kick-now = Players cannot be removed now.
client-connection-problem = { $player } has connection problems.
client-timed-out = { $player } timed out.
client-timeout-countdown = { $player } will be dropped in { $seconds } s.
client-without-lobby-entry = A client has no lobby entry.
vote-kick-refused = That vote cannot be cast now.
vote-kick-too-few = Too few players can vote on removing { $target }.
vote-kick-already-voted = You have voted already.
vote-kick-started = { $kicker } asks to remove { $kickee }.
vote-kick-progress = { $percentage }% voted to remove { $kickee }.
vote-kick-ended = The vote on removing { $kickee } has ended.
player-renamed = { $player } is now { $name }.

## The map preview and its states
map-preview-author = by { $author }
map-preview-install = Install
map-preview-search = Search
map-preview-retry = Retry
map-preview-searching = Looking for the map...
map-preview-failed = The map could not be downloaded.
map-preview-unavailable = The map is not available.
map-preview-update = Update
map-preview-update-unavailable = A newer version is not available.
map-preview-update-downloadable = A newer version is available.
map-preview-waiting = Waiting...
map-preview-received = { $size } received
map-preview-progress = { $size } ({ $percent }%)
spawn-free = Free
spawn-occupied = Taken
spawn-disabled = Closed
spawn-reserved = Reserved
spawn-taken = That start is taken.
spawn-clear-not-allowed = That start cannot be cleared.
spawn-tooltip-free = A free start
spawn-tooltip-disabled = A closed start
spawn-tooltip-team = Team { $team }

## The map chooser
map-chooser-title = Choose a map
map-chooser-system-maps = Maps
map-chooser-user-maps = Your maps
map-chooser-remote-maps = Server maps
map-chooser-search = Search
map-chooser-random = Random map
map-chooser-delete = Delete map
map-chooser-delete-all = Delete all
map-chooser-back = Back
map-chooser-choose = Choose
map-chooser-all-categories = All maps
map-chooser-no-category = Other maps
map-chooser-players = { $players } players
map-chooser-author = by { $author }
map-chooser-size-tiny = Tiny
map-chooser-size-small = Small
map-chooser-size-medium = Medium
map-chooser-size-large = Large
map-chooser-remote-unavailable = { $count } maps are not available.
map-chooser-unreadable = These maps cannot be read and are not listed: { $maps }
map-chooser-remote-searching = Looking for { $count } maps...
map-chooser-order-title = By title
map-chooser-order-players = By players
map-chooser-order-date = By date
map-chooser-order-size = By size
map-chooser-delete-title = Delete map
map-chooser-delete-text = Delete { $title }?
map-chooser-delete-confirm = Delete
map-chooser-delete-all-title = Delete all maps
map-chooser-delete-all-text = Delete all of your maps?
map-chooser-delete-all-confirm = Delete all

## The lobby's dialogs
dialog-remove-player = Remove { $player } from the lobby?
dialog-remove-player-ban = Keep them out of this lobby
dialog-remove-spectators = Remove all { $clientCount } spectators?
dialog-remove = Remove
dialog-cancel = Cancel

## Connecting
connecting-abort = Abort

## The load screen
load-screen-loading = Loading the match...

## The rules' option values
options-time-limit-none = No limit
options-time-limit-minutes = { $minutes } minutes
