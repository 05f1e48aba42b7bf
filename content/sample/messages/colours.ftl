# The colour drop-downs.
colour-tab-mixer = Mixer
colour-tab-palette = Palette
colour-presets = Preset colours
colour-stored = Stored colours
colour-random = Random
colour-store = Store
# The first set the colour is checked against is the colours of the map's
# terrain, the second the other players' colours.
notification-colour-too-close-to-first = That colour is too close to one of the map's terrain colours; a colour near it was taken instead.
notification-colour-too-close-to-second = That colour is too close to another player's; a colour near it was taken instead.
notification-no-valid-colour = No colour far enough from the others was found; a random one was taken.
