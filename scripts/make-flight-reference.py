#!/usr/bin/env python3
"""Writes the flight run's reference track from the track file of one run of
the scenario package (scripts/make-scenario-content.py): the rows of the
reference flyer's case, numbered from 0, with the fields as the run wrote
them. The committed scripts/flight-reference-track.csv was made so, from a
run of controller C on the package's match map:

    scripts/make-flight-reference.py \
      ~/.local/share/veltor/Documents/Veltor/ScenarioRuns/Flights/<run>/tracks.csv \
      scripts/flight-reference-track.csv
"""
import csv
import sys

REFERENCE_TYPE = 'probe-flyer-reference'
REFERENCE_CASE = 'Single reference flyer'
REFERENCE_HEADER = 'type,index,tick,x,y,z,second,third,action,detail'


def reference_from_tracks(tracks, reference):
    """Writes the reference track file from the track file of a flight run:
    the rows of the reference type's case, numbered from 0, the fields as
    the run wrote them."""
    rows = []
    with open(tracks, newline='', encoding='utf-8') as f:
        for row in csv.reader(f):
            if len(row) == 9 and row[0] == REFERENCE_CASE:
                rows.append(row)
    if not rows:
        sys.exit(f'{tracks}: no track rows of the case "{REFERENCE_CASE}"')

    def quoted(text):
        return '"' + text.replace('"', '""') + '"'
    with open(reference, 'w', encoding='utf-8', newline='\n') as f:
        f.write(REFERENCE_HEADER + '\n')
        for index, row in enumerate(rows):
            f.write(','.join([REFERENCE_TYPE, str(index)] + row[1:7] + [quoted(row[7]), quoted(row[8])]) + '\n')


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    reference_from_tracks(sys.argv[1], sys.argv[2])
