# The striker and its overload.
entity-striker = Striker
entity-striker-description = Strikes what stands beside it with three arcs in a row. Its overload pulses arcs for four seconds and then bursts.
command-bar-overload = Overload here: pulses arcs for four seconds, then bursts
command-bar-overload-at = Overload at: drives to an enemy building and overloads there
