#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace lapinor {

constexpr std::int32_t GridWidth = 24;
constexpr std::int32_t GridHeight = 16;
constexpr std::int32_t CellCount = GridWidth * GridHeight;
constexpr std::int32_t CellSize = 25;

// A board cell, x 1 ... 24 left to right and y 1 ... 16 top to bottom; (0, 0) is no cell.
struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

using Direction = std::uint8_t;
constexpr Direction dirStay = 0;  // a bonus jump that stays put
constexpr Direction dirUp = 1;
constexpr Direction dirLeft = 2;
constexpr Direction dirRight = 3;
constexpr Direction dirDown = 4;

// The cell's square on the 601 x 401 board image; neighbours share their border line.
constexpr Rect CellRect(Cell cell) {
    return {CellSize * cell.x - CellSize, CellSize * cell.y - CellSize, CellSize * cell.x + 1,
            CellSize * cell.y + 1};
}

// One step away in the given direction, possibly off the board; any other code stays put.
constexpr Cell NeighbourCell(Cell cell, Direction code) {
    switch (code) {
        case dirUp:
            return {cell.x, cell.y - 1};
        case dirLeft:
            return {cell.x - 1, cell.y};
        case dirRight:
            return {cell.x + 1, cell.y};
        case dirDown:
            return {cell.x, cell.y + 1};
        default:
            return cell;
    }
}

constexpr bool OnBoard(Cell cell) {
    return cell.x >= 1 && cell.x <= GridWidth && cell.y >= 1 && cell.y <= GridHeight;
}

}  // namespace lapinor
