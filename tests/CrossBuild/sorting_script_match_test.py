#!/usr/bin/env python3
"""The loopback bot match with a map script that sorts, played in two
processes at once: a copy of the sample content whose world runs a script
that sorts a list of records with many equal keys every 10 ticks (1 to
10 000 records, in order or shuffled) and pays the first player a few
credits by the order the sort left the equal keys in. The two clients of
each process must keep equal hashes for every tick (their scripts sort
apart), and both processes must play the same 3 000 ticks, print the same
orders and leave the same trace."""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from script_content import content_with_script  # noqa: E402

SCRIPT = r'''
local ticks, state = 0, 20240601
local function draw(n)
  state = (state * 1103515245 + 12345) % 2147483648
  return state % n
end
local function sortedDigest()
  local n = 1 + draw(10000)
  local distinct = 1 + draw(n // 4 + 1)
  local inOrder = draw(2) == 0
  local records = {}
  for i = 1, n do
    local key = inOrder and (i - 1) * distinct // n or draw(distinct)
    records[i] = {k = key, id = i}
  end
  table.sort(records, function(a, b) return a.k < b.k end)
  local digest = 0
  for i = 1, n do
    if i > 1 and records[i].k < records[i - 1].k then error('the sort left keys out of order') end
    digest = (digest * 31 + records[i].id) % 1000003
  end
  return digest
end
function Tick()
  ticks = ticks + 1
  if ticks % 10 ~= 0 then return end
  local digest = sortedDigest()
  local player = Participant.ParticipantByName('Multi0')
  player.Cash = player.Cash + digest % 3
  if ticks % 500 == 0 then print('sorted ' .. ticks .. ' ' .. digest) end
end
'''

TICKS = 3000
SEED = 4


def main():
    program, sample = sys.argv[1], sys.argv[2]
    ticks = TICKS
    limit = os.environ.get('VELTOR_MATCH_TICKS')
    if limit and limit.isdigit():
        ticks = min(ticks, int(limit))
    env = dict(os.environ, VELTOR_MATCH_TICKS=str(ticks))
    failures = []
    with tempfile.TemporaryDirectory(prefix='veltor-sorting-') as work:
        content = content_with_script(sample, work, 'sorting.lua', SCRIPT)
        if content is None:
            print('the sample world has no script component')
            return 1
        traces = [os.path.join(work, f'process{i}.trace') for i in (1, 2)]
        runs = [subprocess.Popen([program, content, 'loopback', str(SEED), trace], env=env, text=True,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE) for trace in traces]
        outputs = [run.communicate(timeout=900) for run in runs]
        played = []
        for i, (run, (out, err)) in enumerate(zip(runs, outputs), 1):
            if run.returncode != 0:
                failures.append(f'process {i}: status {run.returncode} (1: the clients lost sync) {err.strip()}')
                continue
            with open(traces[i - 1], encoding='utf-8') as f:
                trace = f.read()
            # Which client the host numbered first is a matter of who connected
            # first; the commands' client numbers are left out.
            trace = re.sub(r'(?m)^command (\d+) \d+ ', r'command \1 ', trace)
            sorted_lines = [line[line.index('sorted '):] for line in out.splitlines() if 'sorted ' in line]
            played.append((trace, sorted_lines))
            if f'ticks {ticks}\n' not in trace:
                failures.append(f'process {i}: the match did not play {ticks} ticks: {trace.splitlines()[:5]}')
            if 'desync none\n' not in trace:
                failures.append(f'process {i}: the clients lost sync')
            # Both clients print each line.
            if len(sorted_lines) != 2 * (ticks // 500) or any(sorted_lines.count(x) != 2 for x in sorted_lines):
                failures.append(f'process {i}: the clients printed other orders: {sorted_lines}')
        if len(played) == 2:
            if played[0][1] != played[1][1]:
                failures.append(f'the processes sorted differently: {played[0][1]} against {played[1][1]}')
            if played[0][0] != played[1][0]:
                failures.append('the processes played different matches')
    if failures:
        print('\n'.join(failures))
        return 1
    print(f'two processes kept equal hashes for {ticks} ticks of a sorting script')
    return 0


if __name__ == '__main__':
    sys.exit(main())
