## The match screen's selection bar and item bar.

selection-bar-group-1 = 1
selection-bar-group-2 = 2
selection-bar-group-3 = 3
selection-bar-group-4 = 4
selection-bar-group-5 = 5
selection-bar-group-6 = 6
selection-bar-group-7 = 7
selection-bar-group-8 = 8
selection-bar-group-9 = 9
selection-bar-group-0 = 0
selection-bar-group-hint = Recall the group (Ctrl: store the selection in it, Shift: add it)
selection-bar-select-all = All
selection-bar-select-all-hint = Select every own unit on the screen, then on the map
selection-bar-same-kind = Kind
selection-bar-same-kind-hint = Select the units of the selected kinds
selection-bar-cycle-bases = Base
selection-bar-cycle-bases-hint = Select the next producing building
selection-bar-centre = View
selection-bar-centre-hint = Centre the view on the selection
selection-bar-next-gatherer = Next
selection-bar-next-gatherer-hint = Select the next gatherer
selection-bar-last-event = Event
selection-bar-last-event-hint = Look where the last event happened
selection-bar-ungroup = Free
selection-bar-ungroup-hint = Take the selected units out of their groups
selection-bar-sell = Sell
selection-bar-sell-hint = Pick the buildings to sell
selection-bar-allied-click = Ally
selection-bar-allied-click-hint = Order the selection onto an allied unit
selection-bar-force-attack = Force
selection-bar-force-attack-hint = Attack whatever is clicked

item-bar-deploy = Deploy
item-bar-guard = Guard
item-bar-stop = Stop
item-bar-scatter = Scatter
item-bar-attack-move = Attack
item-bar-force-move = Move
item-bar-menu = Menu
item-bar-options = Options
item-bar-edit = Edit
item-bar-edit-hint = Choose and order the items of the bar
item-bar-edit-line = Tap an item to add or remove it, drag it along the bar to move it
item-bar-grow = Show the large bar
item-bar-shrink = Show the small bar

## The load screen's hints, one shown at a time (split at the commas).

loading-hints = Ctrl and a group button of the selection bar store the selection in that group, The item bar's arrow makes it large; Edit then chooses its items, Sell turns the pointer into a seller of buildings until it is clicked again, View brings the selected units back into sight
