#include "Thinning.h"

namespace {

constexpr std::uint64_t kLeftColumn = 0x8080808080808080u;
constexpr std::uint64_t kRightColumn = 0x0101010101010101u;
constexpr std::uint64_t kBottomRow = 0xFFu;
constexpr std::uint64_t kTopRow = kBottomRow << 56;
constexpr std::uint64_t kFull = ~std::uint64_t{0};

// A tile row seen one pixel to the left: each pixel gets its east neighbour's ink.
std::uint64_t East(std::uint64_t tile, std::uint64_t east)
{
    return (tile << 1 & ~kRightColumn) | (east >> 7 & kRightColumn);
}

std::uint64_t West(std::uint64_t tile, std::uint64_t west)
{
    return (tile >> 1 & ~kLeftColumn) | (west << 7 & kLeftColumn);
}

std::uint64_t North(std::uint64_t tile, std::uint64_t north)
{
    return tile >> 8 | north << 56;
}

std::uint64_t South(std::uint64_t tile, std::uint64_t south)
{
    return tile << 8 | south >> 56;
}

// The pixels of tile t that the given step removes: those with two to six
// neighbours of ink in one run, and (step 0) not both east and south and
// one of north and west, or (step 1) not both north and west and one of
// east and south.
std::uint64_t Removed(const std::uint64_t* t, std::ptrdiff_t stride, int step)
{
    const std::uint64_t* above = t + stride;
    const std::uint64_t* below = t - stride;
    const std::uint64_t e = East(t[0], t[1]), w = West(t[0], t[-1]);
    const std::uint64_t p[8] = {
        North(t[0], above[0]),
        North(e, East(above[0], above[1])),
        e,
        South(e, East(below[0], below[1])),
        South(t[0], below[0]),
        South(w, West(below[0], below[-1])),
        w,
        North(w, West(above[0], above[-1])),
    };
    // Where the ink starts after a gap going round: exactly one such start
    // is one run; a run of one neighbour or a gap of one is a count of one or seven.
    std::uint64_t one = 0, two = 0, single = 0, gap = 0;
    for (int k = 0; k < 8; ++k) {
        const std::uint64_t start = ~p[k] & p[(k + 1) % 8];
        two |= one & start;
        one |= start;
        single |= start & ~p[(k + 2) % 8];
        gap |= start & p[(k + 7) % 8];
    }
    const std::uint64_t& n = p[0];
    const std::uint64_t& s = p[4];
    const std::uint64_t blocked = step == 0 ? e & s & (n | w) : n & w & (e | s);
    return t[0] & one & ~two & ~single & ~gap & ~blocked;
}

} // namespace

TInkTiles::TInkTiles(const TInkBitmap& bitmap)
    : Width(bitmap.Width), Height(bitmap.Height), Stride((bitmap.Width + 7) / 8 + 2),
      Tiles(static_cast<std::size_t>(Stride) * static_cast<std::size_t>((bitmap.Height + 7) / 8 + 2), 0)
{
    // Each word of a row gives one byte row to each of eight tiles side by side.
    for (int y = 0; y < bitmap.Height; ++y) {
        const std::uint64_t* words = &bitmap.Words[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.WordsPerRow)];
        std::uint64_t* row = &Tiles[TileOf(0, y)];
        const int shift = (y & 7) * 8;
        const int tilesInRow = Stride - 2;
        for (int i = 0; i < tilesInRow; ++i)
            row[i] |= (words[i / 8] >> (56 - 8 * (i % 8)) & 0xFFu) << shift;
    }
}

// Whether a step removes a pixel depends on the pixel and its eight
// neighbours alone, so a tile that a step left alone stays so until a pixel
// in or next to it goes. Each step therefore looks only at the tiles that may
// have a pixel to remove at the start, and at the tiles touched by removals
// since it last looked: it removes exactly what a step over the whole
// picture would, and the work follows the shrinking border instead of the
// whole ink each pass.
std::size_t Thin(TInkTiles& tiles)
{
    std::size_t looks = 0;
    const std::ptrdiff_t stride = tiles.Stride;
    std::uint64_t* const t = tiles.Tiles.data();
    // Bit s: the tile waits to be looked at by step s.
    std::vector<std::uint8_t> flags(tiles.Tiles.size(), 0);
    std::vector<std::uint32_t> waiting[2];
    const auto wake = [&](std::size_t i) {
        if (t[i] == 0)
            return;
        for (int s = 0; s < 2; ++s)
            if (!(flags[i] & (1u << s))) {
                flags[i] = static_cast<std::uint8_t>(flags[i] | (1u << s));
                waiting[s].push_back(static_cast<std::uint32_t>(i));
            }
    };
    // A full tile amid full tiles has no pixel on the border of the ink.
    const std::ptrdiff_t around[8] = {stride, stride + 1, 1, 1 - stride, -stride, -stride - 1, -1, stride - 1};
    for (std::size_t i = 0; i < tiles.Tiles.size(); ++i) {
        if (t[i] == 0)
            continue;
        bool inside = t[i] == kFull;
        for (int k = 0; inside && k < 8; ++k)
            inside = t[static_cast<std::ptrdiff_t>(i) + around[k]] == kFull;
        if (!inside)
            wake(i);
    }
    struct TRemoval {
        std::uint32_t Tile;
        std::uint64_t Pixels;
    };
    std::vector<TRemoval> removals;
    while (!waiting[0].empty() || !waiting[1].empty()) {
        for (int step = 0; step < 2; ++step) {
            removals.clear();
            for (std::uint32_t i : waiting[step]) {
                flags[i] = static_cast<std::uint8_t>(flags[i] & ~(1u << step));
                if (t[i] == 0)
                    continue;
                ++looks;
                if (const std::uint64_t removed = Removed(t + i, stride, step))
                    removals.push_back({i, removed});
            }
            waiting[step].clear();
            for (const TRemoval& r : removals)
                t[r.Tile] &= ~r.Pixels;
            // A removal changes the neighbourhood of the pixels next to it, in
            // the tile itself and in the tiles across the edges and corners it touches.
            for (const TRemoval& r : removals) {
                const std::size_t i = r.Tile;
                const std::uint64_t gone = r.Pixels;
                wake(i);
                if (gone & kTopRow)
                    wake(i + stride);
                if (gone & kBottomRow)
                    wake(i - stride);
                if (gone & kRightColumn)
                    wake(i + 1);
                if (gone & kLeftColumn)
                    wake(i - 1);
                if (gone & kTopRow & kRightColumn)
                    wake(i + stride + 1);
                if (gone & kTopRow & kLeftColumn)
                    wake(i + stride - 1);
                if (gone & kBottomRow & kRightColumn)
                    wake(i - stride + 1);
                if (gone & kBottomRow & kLeftColumn)
                    wake(i - stride - 1);
            }
        }
    }
    return looks;
}
