# Texts of the sample package.
sample-title = Veltor sample
sample-units = { $count ->
    [one] one unit
   *[other] { $count } units
}

# Engine notices.
notification-out-of-sync = Out of sync in frame { $frame }: this game has ended.
