"""Squares where a traffic loop crosses a lane, for the alley and deck
layouts: the square's walls, open to the lane on its south and north sides,
and the loop with the route's waits at its two crossings."""

import level_actors

SQUARE_HALF = 11.0
LOOP_RADIUS = 8.0


def square_walls(centre, half_width):
    """The walls (x0, z0, x1, z1, outward) of the square round `centre`,
    open to a lane `half_width` each side of its centre line, south and north."""
    cx, cz = centre
    s = SQUARE_HALF
    walls = []
    for side in (-1, 1):
        walls.append((cx + side * half_width, cz - s, cx + side * s, cz - s, (0, -1)))
        walls.append((cx + side * half_width, cz + s, cx + side * s, cz + s, (0, 1)))
        walls.append((cx + side * s, cz - s, cx + side * s, cz + s, (side, 0)))
    return walls


def traffic_square(level, rng, centre):
    """A traffic loop round `centre` that the route crosses twice, northwards,
    waiting at each crossing until the loop is clear there. Returns the
    square's ground (x0, z0, x1, z1), to keep free of buildings."""
    cx, cz = centre
    level_actors.traffic_loop(level, centre, LOOP_RADIUS, 2, rng.uniform(40, 80), ["taxi", "compact_green"])
    for crossing in (cz - LOOP_RADIUS, cz + LOOP_RADIUS):
        level.point(cx, crossing - 5.5)
        level.clear_hold(cx, crossing)
        level.point(cx, crossing + 3.5)
    s = SQUARE_HALF + 0.5
    return (cx - s, cz - s, cx + s, cz + s)
