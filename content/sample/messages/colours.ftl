# The colour drop-downs.
colour-tab-mixer = Mixer
colour-tab-palette = Palette
colour-presets = Preset colours
colour-stored = Stored colours
colour-random = Random
colour-store = Store
notification-colour-too-close-to-first = That colour is too close to another player's; a colour near it was taken instead.
notification-colour-too-close-to-second = That colour is too close to one the map keeps for itself; a colour near it was taken instead.
notification-no-valid-colour = No colour far enough from the others was found; a random one was taken.
