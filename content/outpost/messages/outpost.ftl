# Texts of the outpost package.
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

# Status lines of the content installer: a large file in progress, and a
# small one as its copy starts.
installer-copying-progress = Copying { $filename } ({ $progress }%)
installer-extracting-progress = Extracting { $filename } ({ $progress }%)
installer-copying = Copying { $filename }
installer-extracting = Extracting { $filename }

# The main menu's news list.
main-menu-news-loading = Loading the news...
main-menu-news-parse-failed = The news could not be read: { $message }
main-menu-news-refresh-failed = The news could not be refreshed: { $message }
main-menu-news-byline = by { $author } on { $date }

# Saved games that cannot be continued.
saved-game-incompatible = The saved game was made for other content, so { $reason }
saved-game-load-failed = The saved game is damaged, so { $reason }
saved-game-load-reason = it cannot be continued.

# Chat commands.
chat-command-unknown = Unknown command: /{ $name }. Type /help for the list.
chat-help-header = Chat commands:
chat-help-no-description = No description.
chat-help-help = Lists every chat command.
chat-developer-mode-off = Developer mode is off.
chat-invalid-number = That is not a whole number.
chat-help-pause = Pauses the game, or resumes it.
chat-help-surrender = Gives up the game.
chat-help-combat-geometry = Shows the combat geometry.
chat-help-render-geometry = Outlines everything drawn.
chat-help-entity-index = Shows the screen index of the entities.
chat-help-grid-view = Switches the grid renderer's own view, on maps whose grid has one.
chat-help-debug-text = Shows the debug labels of the entities.
chat-help-give-cash = Gives you cash: the amount, or the default without one.
chat-help-give-cash-all = Gives every player cash; a negative amount takes it.
chat-help-privilege-1 = Switches the first debug privilege.
chat-help-any-producer = Lets any producer build any item.
chat-help-instant-build = Switches instant production.
chat-help-reveal-map = Switches the revealed map.
chat-help-privilege-6 = Switches the sixth debug privilege.
chat-help-privilege-7 = Switches the seventh debug privilege.
chat-help-all-privileges = Switches every debug privilege at once.
chat-help-crash = Fails on purpose, to try the error path.
chat-help-level-up = Raises the selected units by the number of levels.
chat-help-owner-counter = Adds the number to the counters of the selected units' owners.
chat-help-supply-outage = Cuts the supply of the selected units' owners for a while.
chat-help-kill = Kills the selected units, with the damage kinds given.
chat-help-remove = Removes the selected units.
