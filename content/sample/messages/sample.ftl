# Texts of the sample package.
sample-title = Veltor sample
sample-units = { $count ->
    [one] one unit
   *[other] { $count } units
}

# Engine notices.
notification-out-of-sync = Out of sync in frame { $frame }: this game has ended.
notification-game-started = The game has started.
notification-game-paused = { $player } paused the game.
notification-game-resumed = { $player } resumed the game.
notification-world-notice = The host sent a notice to every player.
notification-debug-command = Debug: { $player } used { $command }.
notification-debug-cash-command = Debug: { $player } used { $command } ({ $amount }).
notification-debug-startup-grant = Debug: { $player } was granted every privilege.

# Status lines of the content installer, for a large file in progress.
installer-copying-progress = Copying { $filename } ({ $progress }%)
installer-extracting-progress = Extracting { $filename } ({ $progress }%)
