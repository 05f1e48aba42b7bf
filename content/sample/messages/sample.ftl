# Texts of the sample package.
sample-title = Veltor sample
sample-units = { $count ->
    [one] one unit
   *[other] { $count } units
}
