"""Maze levels of the "GamePlay" scene as ASCII grids.

Every grid has the same size. Row 0 is the top row; column 0 the left column. Cells:

    #  wall            .  floor
    S  ball start      F  finish
    C  coin (on floor)

All non-wall cells are corridor floor. A cell is CELL world units square; `cell_to_world` gives
a cell's centre in world units, the maze being centred on MAZE_CENTRE.
"""

COLUMNS = 9
ROWS = 15
CELL = 1.0
# The maze sits a little below the screen's centre, clear of the top bar.
MAZE_CENTRE = (0.0, -0.6)

WALL, FLOOR, START, FINISH, COIN = "#", ".", "S", "F", "C"

LEVELS = [
    # 1: one winding corridor.
    [
        "#########",
        "#......F#",
        "#.#######",
        "#.......#",
        "#######.#",
        "#.....C.#",
        "#.#######",
        "#...C...#",
        "#######.#",
        "#.......#",
        "#.#######",
        "#..C....#",
        "#######.#",
        "#S......#",
        "#########",
    ],
    # 2: first side branches.
    [
        "#########",
        "#F....#C#",
        "#####.#.#",
        "#.....#.#",
        "#.#####.#",
        "#.#C....#",
        "#.#####.#",
        "#.......#",
        "#######.#",
        "#C#.....#",
        "#.#.###.#",
        "#.#...#.#",
        "#.###.#.#",
        "#S....#.#",
        "#########",
    ],
    # 3
    [
        "#########",
        "#...#..F#",
        "#.#.#.###",
        "#.#...#C#",
        "#.#####.#",
        "#...C...#",
        "###.###.#",
        "#...#...#",
        "#.###.###",
        "#.#C....#",
        "#.#####.#",
        "#.....#.#",
        "#####.#.#",
        "#S......#",
        "#########",
    ],
    # 4
    [
        "#########",
        "#C....#F#",
        "#.###.#.#",
        "#.#...#.#",
        "#.#.###.#",
        "#.......#",
        "#####.###",
        "#.....#C#",
        "#.###.#.#",
        "#.#C#...#",
        "#.#.#####",
        "#.#.....#",
        "#.#####.#",
        "#S......#",
        "#########",
    ],
    # 5
    [
        "#########",
        "#F#.....#",
        "#.#.###.#",
        "#.#.#C#.#",
        "#...#.#.#",
        "#####.#.#",
        "#C....#.#",
        "#.#####.#",
        "#.#.....#",
        "#.#.###.#",
        "#...#C#.#",
        "###.#.#.#",
        "#...#...#",
        "#S#######",
        "#########",
    ],
    # 6
    [
        "#########",
        "#...#...#",
        "#.#.#.#.#",
        "#.#...#F#",
        "#.#######",
        "#.#C....#",
        "#.#.###.#",
        "#...#...#",
        "###.#.###",
        "#C..#...#",
        "#.#.###.#",
        "#.#...#.#",
        "#.###.#.#",
        "#S....#C#",
        "#########",
    ],
    # 7: rooms joined by doors.
    [
        "#########",
        "#F..#...#",
        "#...#.C.#",
        "##.##...#",
        "#.....#.#",
        "#.###.#.#",
        "#.#C..#.#",
        "#.#####.#",
        "#...#...#",
        "#.#.#.#.#",
        "#.#...#C#",
        "#.#####.#",
        "#..C#...#",
        "#S......#",
        "#########",
    ],
    # 8: the long way round.
    [
        "#########",
        "#.......#",
        "#.#####.#",
        "#.#F..#.#",
        "#.###.#.#",
        "#...#.#.#",
        "###.#.#.#",
        "#C#...#.#",
        "#.#####.#",
        "#.....#.#",
        "#.###.#.#",
        "#.#C#...#",
        "#.#.#.###",
        "#S#....C#",
        "#########",
    ],
]


def cell_to_world(col, row):
    """World (x, y) of the centre of cell (col, row)."""
    x = MAZE_CENTRE[0] + (col - (COLUMNS - 1) / 2) * CELL
    y = MAZE_CENTRE[1] + ((ROWS - 1) / 2 - row) * CELL
    return (x, y)


def cells(grid, kind):
    """Every (col, row) of the grid holding `kind`, row by row."""
    return [(c, r) for r, line in enumerate(grid) for c, ch in enumerate(line) if ch == kind]


def one_cell(grid, kind):
    found = cells(grid, kind)
    if len(found) != 1:
        raise ValueError(f"expected one {kind!r} cell, found {len(found)}")
    return found[0]


def reachable(grid, start):
    """The set of non-wall cells reachable from `start` through side-by-side steps."""
    seen, frontier = {start}, [start]
    while frontier:
        c, r = frontier.pop()
        for nc, nr in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
            if 0 <= nr < len(grid) and 0 <= nc < len(grid[nr]) and grid[nr][nc] != WALL:
                if (nc, nr) not in seen:
                    seen.add((nc, nr))
                    frontier.append((nc, nr))
    return seen


def check(grid, number):
    """Raises ValueError unless the grid is a closed, solvable level of the common size."""
    where = f"level {number}"
    if len(grid) != ROWS or any(len(line) != COLUMNS for line in grid):
        raise ValueError(f"{where}: grid must be {COLUMNS} x {ROWS}")
    if any(ch not in "#.SFC" for line in grid for ch in line):
        raise ValueError(f"{where}: unknown cell")
    border = grid[0] + grid[-1] + "".join(line[0] + line[-1] for line in grid)
    if set(border) != {WALL}:
        raise ValueError(f"{where}: the border must be wall")
    try:
        start, finish = one_cell(grid, START), one_cell(grid, FINISH)
    except ValueError as e:
        raise ValueError(f"{where}: {e}") from None
    open_cells = reachable(grid, start)
    if finish not in open_cells:
        raise ValueError(f"{where}: the finish cannot be reached")
    lost = [cell for cell in cells(grid, COIN) if cell not in open_cells]
    if lost:
        raise ValueError(f"{where}: coins out of reach at {lost}")


def wall_pieces(grid):
    """Walls as rectangles (col, row, width, height) in cells: horizontal runs of two or more
    first, then the remaining cells joined into vertical runs."""
    taken = set()
    pieces = []
    for r, line in enumerate(grid):
        c = 0
        while c < len(line):
            if line[c] != WALL:
                c += 1
                continue
            end = c
            while end + 1 < len(line) and line[end + 1] == WALL:
                end += 1
            if end > c:
                pieces.append((c, r, end - c + 1, 1))
                taken.update((x, r) for x in range(c, end + 1))
            c = end + 1
    for c in range(COLUMNS):
        r = 0
        while r < ROWS:
            if grid[r][c] != WALL or (c, r) in taken:
                r += 1
                continue
            end = r
            while end + 1 < ROWS and grid[end + 1][c] == WALL and (c, end + 1) not in taken:
                end += 1
            pieces.append((c, r, 1, end - r + 1))
            r = end + 1
    return pieces
