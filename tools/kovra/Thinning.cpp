#include "Thinning.h"

#include <memory>
#include <utility>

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
    const std::uint64_t n = North(t[0], above[0]), e = East(t[0], t[1]), s = South(t[0], below[0]), w = West(t[0], t[-1]);
    // What the step keeps whatever the corners: its own condition, which
    // covers ink on all four sides (where the gaps could only be single
    // corners). Most tiles the border passes have nothing else for the step
    // that does not face it.
    const std::uint64_t blocked = step == 0 ? e & s & (n | w) : n & w & (e | s);
    const std::uint64_t candidates = t[0] & ~blocked;
    if (candidates == 0)
        return 0;
    const std::uint64_t ne = North(e, East(above[0], above[1])), se = South(e, East(below[0], below[1]));
    const std::uint64_t sw = South(w, West(below[0], below[-1])), nw = North(w, West(above[0], above[-1]));
    // Going round, the ink starts after a gap at most once between one side
    // and the next; one run of neighbours is one such start in all.
    const std::uint64_t g0 = (~n & ne) | (~ne & e), g1 = (~e & se) | (~se & s);
    const std::uint64_t g2 = (~s & sw) | (~sw & w), g3 = (~w & nw) | (~nw & n);
    const std::uint64_t one = g0 | g1 | g2 | g3, two = (g0 & g1) | (g2 & g3) | ((g0 | g1) & (g2 | g3));
    // A run of two or more holds a corner and a side next to it; a run of
    // seven leaves out only a side, as a candidate lacks one.
    const std::uint64_t many = (ne & (n | e)) | (se & (e | s)) | (sw & (s | w)) | (nw & (w | n));
    const std::uint64_t seven = ne & se & sw & nw & ((n & e & (s | w)) | (s & w & (n | e)));
    return candidates & one & ~two & many & ~seven;
}

// Tiles waiting to be looked at by each step of the thinning, each once.
// The lists have room for every tile but only ever hold the border's, so
// their memory is left untouched (and unpaged) beyond that.
class TWaiting {
public:
    explicit TWaiting(std::size_t tiles) : Flags(tiles, 0)
    {
        for (std::unique_ptr<std::uint32_t[]>& list : Lists)
            list = std::make_unique_for_overwrite<std::uint32_t[]>(tiles);
    }

    // The tile waits for both steps.
    void Wake(std::size_t i)
    {
        const unsigned flags = Flags[i];
        if (flags == 3)
            return;
        if (!(flags & 1))
            Lists[0][Count[0]++] = static_cast<std::uint32_t>(i);
        if (!(flags & 2))
            Lists[1][Count[1]++] = static_cast<std::uint32_t>(i);
        Flags[i] = 3;
    }

    bool Empty() const { return Count[0] == 0 && Count[1] == 0; }

    // Hands the tiles waiting for step over, no longer waiting; gives how many.
    template <typename TLook>
    std::size_t Take(int step, TLook look)
    {
        const std::size_t count = std::exchange(Count[step], 0);
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t i = Lists[step][k];
            Flags[i] = static_cast<std::uint8_t>(Flags[i] & ~(1u << step));
            look(i);
        }
        return count;
    }

private:
    // Bit s: the tile is in Lists[s].
    std::vector<std::uint8_t> Flags;
    std::unique_ptr<std::uint32_t[]> Lists[2];
    std::size_t Count[2] = {0, 0};
};

} // namespace

TInkTiles::TInkTiles(const TInkBitmap& bitmap)
    : Width(bitmap.Width), Height(bitmap.Height), Stride((bitmap.Width + 7) / 8 + 2),
      Tiles(static_cast<std::size_t>(Stride) * static_cast<std::size_t>((bitmap.Height + 7) / 8 + 2), 0)
{
    // Eight rows of a word are eight byte rows each of eight tiles side by
    // side: transposed as a matrix of 8 x 8 bytes, halves, quarters, then
    // eighths swapped, word q holds the tile that was byte lane q of each.
    constexpr std::uint64_t kKeep[3] = {0x00000000FFFFFFFFu, 0x0000FFFF0000FFFFu, 0x00FF00FF00FF00FFu};
    const int tilesAcross = Stride - 2;
    for (int y0 = 0; y0 < bitmap.Height; y0 += 8) {
        std::uint64_t* row = &Tiles[TileOf(0, y0)];
        for (int word = 0; word < bitmap.WordsPerRow; ++word) {
            std::uint64_t m[8] = {};
            for (int r = 0; r < 8 && y0 + r < bitmap.Height; ++r)
                m[r] = bitmap.Words[static_cast<std::size_t>(y0 + r) * static_cast<std::size_t>(bitmap.WordsPerRow) + static_cast<std::size_t>(word)];
            // Large areas without ink or all ink need no transpose.
            const std::uint64_t any = m[0] | m[1] | m[2] | m[3] | m[4] | m[5] | m[6] | m[7];
            const std::uint64_t all = m[0] & m[1] & m[2] & m[3] & m[4] & m[5] & m[6] & m[7];
            if (any == 0)
                continue;
            if (all == kFull) {
                for (int j = 0; j < 8 && word * 8 + j < tilesAcross; ++j)
                    row[word * 8 + j] = kFull;
                continue;
            }
            const auto swap = [&](int r, int k, std::uint64_t keep) {
                const std::uint64_t x = m[r], y = m[r + k];
                m[r] = (x & keep) | (y << (8 * k) & ~keep);
                m[r + k] = (x >> (8 * k) & keep) | (y & ~keep);
            };
            for (int r : {0, 1, 2, 3})
                swap(r, 4, kKeep[0]);
            for (int r : {0, 1, 4, 5})
                swap(r, 2, kKeep[1]);
            for (int r : {0, 2, 4, 6})
                swap(r, 1, kKeep[2]);
            // Lane q is the byte 7 - q from the left.
            for (int j = 0; j < 8 && word * 8 + j < tilesAcross; ++j)
                row[word * 8 + j] = m[7 - j];
        }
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
    TWaiting waiting(tiles.Tiles.size());
    // A full tile amid full tiles has no pixel on the border of the ink.
    for (std::size_t i = static_cast<std::size_t>(stride) + 1; i + static_cast<std::size_t>(stride) + 1 < tiles.Tiles.size(); ++i) {
        if (t[i] == 0)
            continue;
        const std::uint64_t* above = t + i + stride;
        const std::uint64_t* below = t + i - stride;
        const std::uint64_t all = t[i - 1] & t[i] & t[i + 1] & above[-1] & above[0] & above[1] & below[-1] & below[0] & below[1];
        if (all != kFull)
            waiting.Wake(i);
    }
    // What each step removes, by tile, applied once the step has looked at all.
    struct TRemoval {
        std::uint32_t Tile;
        std::uint64_t Pixels;
    };
    const auto removals = std::make_unique_for_overwrite<TRemoval[]>(tiles.Tiles.size());
    // Along a straight stretch of border the tiles one after another in a
    // list have the same nine words around them, and so the same removals:
    // the last tile's are kept to be taken over instead of worked out again.
    struct TLastLook {
        int Step = -1;
        std::uint64_t Around[9] = {};
        std::uint64_t Removed = 0;
    } last;
    while (!waiting.Empty()) {
        for (int step = 0; step < 2; ++step) {
            std::size_t count = 0;
            // A tile emptied after it was woken is looked at all the same: it has nothing to remove.
            looks += waiting.Take(step, [&](std::uint32_t i) {
                const std::uint64_t* below = t + i - stride;
                const std::uint64_t* above = t + i + stride;
                const std::uint64_t* a = last.Around;
                const bool same = step == last.Step && t[i] == a[4] &&
                                  ((t[i - 1] ^ a[3]) | (t[i + 1] ^ a[5]) | (below[-1] ^ a[0]) | (below[0] ^ a[1]) | (below[1] ^ a[2]) |
                                   (above[-1] ^ a[6]) | (above[0] ^ a[7]) | (above[1] ^ a[8])) == 0;
                if (!same)
                    last = {step,
                            {below[-1], below[0], below[1], t[i - 1], t[i], t[i + 1], above[-1], above[0], above[1]},
                            Removed(t + i, stride, step)};
                if (last.Removed)
                    removals[count++] = {i, last.Removed};
            });
            for (std::size_t k = 0; k < count; ++k)
                t[removals[k].Tile] &= ~removals[k].Pixels;
            // A removal changes the neighbourhood of the pixels next to it, in
            // the tile itself and in the tiles across the edges and corners it
            // touches; a tile left empty needs no more looks.
            const auto wake = [&](std::size_t j) {
                if (t[j] != 0)
                    waiting.Wake(j);
            };
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t i = removals[k].Tile;
                const std::uint64_t gone = removals[k].Pixels;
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
