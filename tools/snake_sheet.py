#!/usr/bin/env python3
"""Lays the skin's tiles out as the game does, to check by eye that the snake joins up.

    tools/snake_sheet.py build/game/skins/default /tmp/snake.png

Draws a board of grass with snakes that use every head, tail, straight piece and bend, and
the four rabbits, each tile at its cell's top-left corner on the 25-pixel pitch with the key
colour left out. Needs ImageMagick's `convert`.
"""
import os
import subprocess
import sys
import tempfile

STEP = {"U": (0, -1), "D": (0, 1), "L": (-1, 0), "R": (1, 0)}
LETTER = {(0, -1): "u", (0, 1): "d", (-1, 0): "l", (1, 0): "r"}


def cells_from_moves(start, moves):
    """Cells from tail to head, following moves written like 'R3 D2'."""
    x, y = start
    cells = [(x, y)]
    for move in moves.split():
        dx, dy = STEP[move[0]]
        for _ in range(int(move[1:])):
            x, y = x + dx, y + dy
            cells.append((x, y))
    return list(reversed(cells))  # head first, as the game keeps it


def direction(a, b):
    return LETTER[(b[0] - a[0], b[1] - a[1])]


def tiles_for(snake):
    """(cell, tile name) in the game's drawing order: tail, body from the head, head."""
    n = len(snake)
    out = [(snake[-1], "tail_" + direction(snake[-1], snake[-2]))]
    for k in range(1, n - 1):
        incoming = direction(snake[k + 1], snake[k])
        outgoing = direction(snake[k], snake[k - 1])
        name = "body_" + incoming if incoming == outgoing else f"bend_{incoming}2{outgoing}"
        out.append((snake[k], name))
    out.append((snake[0], "head_" + direction(snake[1], snake[0])))
    return out


def main():
    skin, target = sys.argv[1], sys.argv[2]
    snakes = [
        cells_from_moves((2, 2), "R3 D2 L2 D2 R4 U4 R2 D6 R3 U3 L1 U2"),
        cells_from_moves((14, 3), "D2"),
        cells_from_moves((4, 9), "L2"),
        cells_from_moves((6, 10), "R2"),
        cells_from_moves((15, 9), "U2"),
    ]
    placed = [t for s in snakes for t in tiles_for(s)]
    rabbits = ["rabbit_white", "rabbit_red", "rabbit_green", "rabbit_blue"]
    placed += [((4 + 2 * i, 8), name) for i, name in enumerate(rabbits)]
    used = sorted({name for _, name in placed})
    print(f"{len(used)} different tiles:", " ".join(used))

    with tempfile.TemporaryDirectory() as tmp:
        cmd = ["convert", "-size", "401x251", "tile:" + os.path.join(skin, "grass.jpg")]
        for (x, y), name in placed:
            png = os.path.join(tmp, name + ".png")
            if not os.path.exists(png):
                subprocess.run(["convert", os.path.join(skin, name + ".bmp"), "-transparent",
                                "rgb(0,255,128)", png], check=True)
            cmd += [png, "-geometry", f"+{25 * x - 25}+{25 * y - 25}", "-composite"]
        cmd += ["-filter", "point", "-resize", "300%", target]
        subprocess.run(cmd, check=True)


if __name__ == "__main__":
    main()
