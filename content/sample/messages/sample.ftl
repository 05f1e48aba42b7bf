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

# Status lines of the content installer, for a large file in progress.
installer-copying-progress = Copying { $filename } ({ $progress }%)
installer-extracting-progress = Extracting { $filename } ({ $progress }%)
