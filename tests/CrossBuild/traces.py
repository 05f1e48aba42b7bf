"""What the match trace scripts share: a trace file's lines and where two
traces part."""


def read_trace(path):
    with open(path, encoding='utf-8') as f:
        return f.read().splitlines()


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f'line {i + 1}: {x!r} against {y!r}'
    if len(a) != len(b):
        return f'{len(a)} lines against {len(b)}'
    return None
