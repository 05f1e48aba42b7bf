#!/usr/bin/env python3
"""The bot match with a map script, played in separate processes: a copy of
the sample content whose world runs a script that walks a table of twelve
string keys, two tables and an engine object with pairs and hooks the match
(delayed calls, production and kills) in that order. Every process must
print the same walk, play the same ticks and commands (the trace of every
tick's hash and command), and the script must leave the match as it is
without one."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from script_content import content_with_script  # noqa: E402

SCRIPT = r'''
local keys = {}
for i = 1, 12 do keys['key' .. i] = i end
keys[{}] = 'first table'
keys[{}] = 'second table'
keys[Trigger] = 'the trigger table'
seen = {}
function WorldLoaded()
  local order = {}
  for k, v in pairs(keys) do
    order[#order + 1] = tostring(k)
    local place = #order
    Trigger.CallAfter(place, function() seen[k] = place end)
  end
  print('walk: ' .. table.concat(order, ' '))
  Trigger.OnAnyProduced(function(producer, unit, kind)
    seen[unit] = kind
    Trigger.OnKilled(unit, function(self, attacker) seen[self] = 'killed' end)
  end)
end
function Tick()
  local n = 0
  for k, v in pairs(seen) do n = n + 1 end
end
'''

SEEDS = (1, 2)


def play(program, content, seed, work, name):
    trace = os.path.join(work, f'{name}-seed{seed}.trace')
    r = subprocess.run([program, content, 'local', str(seed), os.path.join(work, f'{name}-seed{seed}.vreplay'), trace],
                       capture_output=True, text=True, timeout=600)
    if r.returncode != 0:
        raise RuntimeError(f'{name} seed {seed}: status {r.returncode} {r.stderr.strip()}')
    walks = [line for line in r.stdout.splitlines() if 'walk: ' in line]
    with open(trace, encoding='utf-8') as f:
        return walks, f.read()


def main():
    program, sample = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory(prefix='veltor-scripted-') as work:
        content = content_with_script(sample, work, 'check.lua', SCRIPT)
        if content is None:
            print('the sample world has no script component')
            return 1
        for seed in SEEDS:
            try:
                first = play(program, content, seed, work, 'first')
                second = play(program, content, seed, work, 'second')
                _, unscripted = play(program, sample, seed, work, 'unscripted')
            except RuntimeError as e:
                failures.append(str(e))
                continue
            if len(first[0]) != 1 or first[0][0].count(' ') < 15:
                failures.append(f'seed {seed}: the script printed no walk: {first[0]}')
            if first[0] != second[0]:
                failures.append(f'seed {seed}: the walks differ: {first[0]} against {second[0]}')
            if first[1] != second[1]:
                failures.append(f'seed {seed}: two processes played different matches')
            if first[1] != unscripted:
                failures.append(f'seed {seed}: the script changed the match')
    if failures:
        print('\n'.join(failures))
        return 1
    print(f'{len(SEEDS)} seeds: the scripted match plays alike in separate processes')
    return 0


if __name__ == '__main__':
    sys.exit(main())
