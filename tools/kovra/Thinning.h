#pragma once

// Thinning the ink to a skeleton one pixel wide, the first step of the
// centre lines, and the tiles of pixels it works in.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Trace.h"

// The picture in tiles of 8 x 8 pixels, each one 64-bit word, so that a step
// of the thinning decides 64 pixels at once with a few bit operations. Byte r
// of a tile is its row r (counted up), and in it the most significant bit is
// the leftmost pixel, as in the picture's own words. A ring of empty tiles
// lies around the picture, so that every tile has eight neighbours and every
// pixel, those one step outside the picture included, can be asked about.
class TInkTiles {
public:
    explicit TInkTiles(const TInkBitmap& bitmap);

    int Width;
    int Height;
    // Tiles in a row, the empty ring included.
    int Stride;
    std::vector<std::uint64_t> Tiles;

    std::size_t TileOf(int x, int y) const
    {
        return static_cast<std::size_t>((y >> 3) + 1) * static_cast<std::size_t>(Stride) + static_cast<std::size_t>((x >> 3) + 1);
    }
    static int BitOf(int x, int y) { return (y & 7) * 8 + 7 - (x & 7); }
    bool Ink(int x, int y) const { return (Tiles[TileOf(x, y)] >> BitOf(x, y) & 1u) != 0; }
    void Clear(int x, int y) { Tiles[TileOf(x, y)] &= ~(std::uint64_t{1} << BitOf(x, y)); }
};

// Neighbour offsets in turning order N, NE, E, SE, S, SW, W, NW (y up).
inline constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int kDy[8] = {1, 1, 0, -1, -1, -1, 0, 1};

// The ink of a pixel's eight neighbours, bit k for direction k.
inline std::uint8_t NeighbourBits(const TInkTiles& tiles, int x, int y)
{
    unsigned bits = 0;
    for (int k = 0; k < 8; ++k)
        bits |= static_cast<unsigned>(tiles.Ink(x + kDx[k], y + kDy[k])) << k;
    return static_cast<std::uint8_t>(bits);
}

// How many times the neighbours turn from empty to ink going round once.
constexpr int Transitions(std::uint8_t bits)
{
    return std::popcount(static_cast<unsigned>(static_cast<std::uint8_t>(~bits & std::rotr(bits, 1))));
}

// Zhang and Suen's two-step parallel thinning, repeated until a pass removes
// nothing. Gives how many times a tile was looked at: the work done, which
// grows with the ink, not with the ink times the passes.
std::size_t Thin(TInkTiles& tiles);
