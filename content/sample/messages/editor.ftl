# Texts of the map editor: its dialogs, its screen and its history.

## The new map dialog
editor-new-map-title = New map
editor-new-map-tileset = Tile set
editor-new-map-width = Width
editor-new-map-height = Height
editor-new-map-create = Create
editor-cancel = Cancel
editor-ok = OK

## The save dialog
editor-save-title = Save map
editor-save-map-title = Title
editor-save-author = Author
editor-save-visibility = Flags
editor-save-visibility-choose = Choose flags
editor-save-directory = Folder
editor-save-filename = File name
editor-save = Save
editor-save-folder-type = Folder
editor-save-no-directory = Choose a folder
editor-save-replace-title = Replace the map?
editor-save-replace-text = A map of that name is there already. Saving replaces it.
editor-save-replace-confirm = Replace
editor-save-newer-title = Save over a newer map?
editor-save-newer-text = The map was changed elsewhere since it was opened. Saving replaces that version.
editor-save-newer-confirm = Save
editor-save-failed-title = The map was not saved
editor-save-failed-text = The map could not be written there. Your edits are kept; choose another folder or name.
editor-save-failed-confirm = OK
editor-save-done = The map was saved.
editor-save-name-refused = A file name is one name of its own: no folder separators, not "." or "..".
editor-save-name-reserved = That name is reserved by the system; choose another.
editor-save-no-writable-directory = None of the maps folders can be written, so the map cannot be saved. Your edits are kept.

## The editor's screen
editor-menu = Menu
editor-tab-tiles = Terrain
editor-tab-overlays = Resources
editor-tab-actors = Entities
editor-tab-tools = Markers
editor-tab-history = History
editor-tab-selection = Selection
editor-selection-area-header = Selected area
editor-selection-copy-filter = Copy
editor-selection-filter-terrain = Terrain
editor-selection-filter-resources = Resources
editor-selection-filter-actors = Entities
editor-selection-copy = Copy
editor-selection-paste = Paste
editor-selection-delete = Delete
editor-selection-clear = Deselect
editor-selection-area = Area
editor-actor-id = Name
editor-actor-owner = Owner
editor-actor-delete = Delete
label-editor-actor-id-duplicate = Another entity has that name.
label-editor-actor-id-empty = A name is needed.
label-editor-actor-owner = Owner
label-editor-actor-type = Type
label-editor-categories-all = All
label-editor-categories-multiple = Several
label-editor-categories-none = None
label-editor-categories-search-results = Search results
editor-categories-all = All
editor-categories-none = None
editor-resources-header = Resources
editor-markers-header = Cell marks
editor-markers-clear = Clear colour
editor-markers-clear-all = Clear all
editor-markers-alpha = Opacity
editor-markers-mode = Mirror
editor-overlay-mode-none = None
editor-overlay-mode-mirror = Mirror
editor-overlay-mode-symmetry = Rotate
editor-view-options = View
editor-view-terrain-geometry = Terrain slopes
editor-view-buildable-terrain = Unbuildable terrain
editor-view-cell-marks = Cell marks
editor-undo = Undo
editor-redo = Redo

## The editor's menu and its questions
menu-editor-save-map = Save map
menu-editor-play-map = Play map
menu-editor-exit = Leave the editor
menu-match-resume = Resume
menu-match-close = Close
dialog-discard-edits-title = Leave the editor?
dialog-discard-edits-prompt = The map has changes that are not saved. Leaving loses them.
dialog-discard-edits-confirm = Leave
dialog-unsaved-map-prompt = The map has never been saved. Leaving loses it.
dialog-unsaved-map-confirm = Leave
dialog-stay = Stay
dialog-ok = OK
dialog-too-many-owners-title = Too many players
dialog-too-many-owners-prompt = The map has { $count } players; a map may have { $limit }.

## The history
notification-opened-map = Opened the map
editor-action-clear-state = Cleared the editor's state
editor-history-selected-area = Selected { $width } x { $height } cells at { $x }, { $y }
editor-history-selected-entity = Selected { $id }
editor-history-selection-cleared = Cleared the selection
editor-history-cleared-area = Cleared { $width } x { $height } cells at { $x }, { $y }
editor-history-pasted = Pasted { $count } cells
editor-history-removed-entity = Removed { $type } { $id }
editor-history-moved-entity = Moved { $id } from { $from-x }, { $from-y } to { $to-x }, { $to-y }
editor-history-removed-resource = Removed { $type }
editor-history-painted-overlay = Marked { $count } cells
editor-history-erased-overlay = Erased { $count } marks
editor-history-cleared-overlay-type = Cleared { $count } marks
editor-history-placed-template = Placed terrain { $id }
editor-history-filled-template = Filled with terrain { $id }
editor-history-added-entity = Added { $type } { $id }
editor-history-painted-resource = Painted { $type } on { $count } cells
editor-history-edited-entity = Edited { $type } { $id }
editor-history-renamed-entity = Renamed { $type } { $old-id } to { $new-id }

## The map's flags in the save dialog
editor-save-flag-listed = Offered in the map choosers
editor-save-flag-menubackground = Shown behind the menus
editor-save-flag-mission = A mission
