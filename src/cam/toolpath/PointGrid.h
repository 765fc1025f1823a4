#pragma once

// Finds the items stored at a point within the equality tolerance without
// scanning them all: items go into square cells larger than the tolerance,
// so that any point equal to a query lies in the query's cell or a
// neighbour of it. The cells live in one open-addressed table and each
// cell's items in one list of links, so that adding an item allocates
// nothing once the table has grown to the number of items, and forgetting
// everything takes constant time.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "cad/geometry/CADBaseTypes.h"
#include "cad/geometry/VectorHelpers.h"

class TPointGrid {
public:
    // Room for the given number of items before the table grows.
    explicit TPointGrid(std::size_t items = 0) { Reserve(items); }

    // Whether some cell holds more items than searches should look through.
    bool Crowded() const { return MostInCell > CROWDED; }

    // Cells hold few points where points lie far apart, as the pieces of an
    // offset mostly do; where hundreds lie in a small tangle, as where the
    // offsets of a finely divided curve cross each other all over its
    // middle, a cell of the usual size holds hundreds, and every search
    // there looks through them all. Narrows the cells and files the items
    // again until none is crowded, or the cells are as narrow as they go;
    // pointOf(id) gives item id's point as it was added.
    template <typename PointOf>
    void Uncrowd(PointOf pointOf)
    {
        while (Crowded() && PerCell < 1.0 / NARROWEST_CELL) {
            SetCellsPerUnit(std::min(PerCell * NARROWING, 1.0 / NARROWEST_CELL));
            const std::uint32_t count = Size();
            Forget();
            for (std::uint32_t id = 0; id < count; ++id)
                Add(pointOf(id));
        }
    }

    // Room for the given number of items in all before the table grows.
    void Reserve(std::size_t items)
    {
        Grow(items);
        Items.reserve(items);
    }

    // Items are numbered from 0 in the order they are added.
    std::uint32_t Size() const { return static_cast<std::uint32_t>(Items.size()); }

    void Add(TVect point)
    {
        bool innerX = false;
        bool innerY = false;
        const TKey key{CellOf(point.X, innerX), CellOf(point.Y, innerY)};
        if (2 * (Items.size() + 1) > Mask + 1)
            Grow(Items.size() + 1);
        Push(Claim(key), innerX && innerY);
    }

    // Every item stored in the cells a point equal to the given one can lie
    // in, in no particular order; the caller tests the exact distance.
    template <typename Visit>
    void ForEachNear(TVect point, Visit visit) const
    {
        if (Items.empty())
            return;
        const TCellRange cells = CellsAround(point);
        for (std::int64_t x = cells.FromX; x <= cells.ToX; ++x) {
            for (std::int64_t y = cells.FromY; y <= cells.ToY; ++y) {
                const TSlot* slot = Find({x, y});
                if (slot == nullptr)
                    continue;
                for (std::uint32_t id = slot->Head; id != NONE; id = Items[id].Next)
                    visit(id);
            }
        }
    }

    // ForEachNear at a point within CLOSE of item id's point (given as the
    // item was added), without a search: where that item lies deep enough
    // in its cell, every point equal to the query lies there as well, and
    // that cell's items are visited. False, visiting nothing, where it does
    // not; the caller then searches.
    template <typename Visit>
    bool ForEachNearItem(std::uint32_t id, TVect itemPoint, TVect point, Visit visit) const
    {
        const TItem& item = Items[id];
        if (!item.Inner || !(std::abs(point.X - itemPoint.X) <= CLOSE) || !(std::abs(point.Y - itemPoint.Y) <= CLOSE))
            return false;
        for (std::uint32_t k = Slots[item.Slot].Head; k != NONE; k = Items[k].Next)
            visit(k);
        return true;
    }

    // Adds the point unless same(id) holds for an item ForEachNear would
    // visit; whether it was added. Where a point equal to it can lie only
    // in its own cell, as nearly always, the cell is found or taken at once.
    template <typename Same>
    bool AddUnlessAny(TVect point, Same same)
    {
        const TCellRange cells = CellsAround(point);
        if (!cells.Single()) {
            bool found = false;
            ForEachNear(point, [&](std::uint32_t id) { found = found || same(id); });
            if (found)
                return false;
            Add(point);
            return true;
        }
        // A single cell is the point's own (CellOf).
        if (2 * (Items.size() + 1) > Mask + 1)
            Grow(Items.size() + 1);
        const std::size_t slot = Claim({cells.FromX, cells.FromY});
        if (Slots[slot].Stamp == Stamp) {
            for (std::uint32_t id = Slots[slot].Head; id != NONE; id = Items[id].Next) {
                if (same(id))
                    return false;
            }
        }
        Push(slot, cells.Inner);
        return true;
    }

    // Forgets every item; the table keeps its size, and the cells take
    // their usual width again.
    void Clear()
    {
        Forget();
        SetCellsPerUnit(1.0 / WIDEST_CELL);
    }

private:
    // The tolerances in cells are kept with the width: every search and
    // every item filed compares with them.
    void SetCellsPerUnit(double perCell)
    {
        PerCell = perCell;
        ReachInCells = REACH * perCell;
        InnerInCells = INNER * perCell;
    }

    void Forget()
    {
        Items.clear();
        MostInCell = 0;
        if (++Stamp == 0) {
            for (TSlot& slot : Slots)
                slot.Stamp = 0;
            Stamp = 1;
        }
    }

    // Cells are at most 0.004 wide, eighty times the equality tolerance of
    // 0.00005: a point and the tolerance around it mostly fall in one cell,
    // and yet the pieces of an offset seldom start two to a cell. At least
    // five times the tolerance, a point's tolerance reaches no further than
    // the neighbouring cells.
    static constexpr double WIDEST_CELL = 0.004;
    static constexpr double NARROWEST_CELL = 0.00025;
    // The outline's points share a cell a few at a time, where pieces meet
    // and short pieces lie between; a tangle puts hundreds in one.
    static constexpr std::uint32_t CROWDED = 32;
    static constexpr double NARROWING = 4.0;
    static constexpr double REACH = 0.00005 * 1.01;
    // How near a query must come to an item's point for ForEachNearItem,
    // and how far inside its cell the item must then lie: the query's
    // reach beyond the item's, and a tenth of the tolerance to spare.
    static constexpr double CLOSE = 0.00005 / 16.0;
    static constexpr double INNER = REACH + CLOSE + 0.000005;
    static constexpr double NARROW_LIMIT = 1e8;
    // Cell numbers are kept well inside the integer range, so that a
    // neighbour's number never overflows; such far points share cells.
    static constexpr double CELL_LIMIT = 4.0e18;
    static constexpr std::uint32_t NONE = 0xFFFFFFFF;

    struct TKey {
        std::int64_t X;
        std::int64_t Y;
        bool operator==(const TKey&) const = default;
    };
    struct TSlot {
        TKey Key{};
        std::uint32_t Head = NONE;
        // The slot is in use when this is the grid's stamp.
        std::uint32_t Stamp = 0;
    };
    struct TItem {
        // The item added before it to the same cell.
        std::uint32_t Next;
        // The cell's slot.
        std::uint32_t Slot;
        // Whether the point lies INNER or more inside its cell.
        bool Inner;
        // Its place in its cell's list, from the first item added, up to
        // one beyond CROWDED: with the rest, it takes no more room.
        std::uint16_t Depth;
    };

    // Adds an item to the cell of the slot.
    void Push(std::size_t slot, bool inner)
    {
        TSlot& cell = Slots[slot];
        const std::uint32_t id = Size();
        const bool taken = cell.Stamp == Stamp;
        const auto depth =
            static_cast<std::uint16_t>(taken ? std::min<std::uint32_t>(Items[cell.Head].Depth, CROWDED) + 1 : 1);
        Items.push_back({taken ? cell.Head : NONE, static_cast<std::uint32_t>(slot), inner, depth});
        MostInCell = std::max<std::uint32_t>(MostInCell, depth);
        cell.Stamp = Stamp;
        cell.Head = id;
    }

    // The cell of a coordinate, floor(v * PerCell) kept within the limit,
    // written out because std::floor is a library call on the baseline
    // instruction set.
    std::int64_t CellOf(double v) const
    {
        const double q = v * PerCell;
        // Not a number, or beyond the limit: the comparisons send it to an end.
        if (!(q > -CELL_LIMIT))
            return static_cast<std::int64_t>(-CELL_LIMIT);
        if (!(q < CELL_LIMIT))
            return static_cast<std::int64_t>(CELL_LIMIT);
        return FloorOf(q);
    }
    // floor(q) for a q within the limit.
    static std::int64_t FloorOf(double q)
    {
        const auto toZero = static_cast<std::int64_t>(q);
        return q < static_cast<double>(toZero) ? toZero - 1 : toZero;
    }
    // The cells of the values within the tolerance of v: one, seldom two.
    // A hundredth of the tolerance to spare covers the rounding of those
    // values' cell coordinates; far from the origin, where that would not,
    // the cell and both its neighbours are taken.
    struct TCellRange {
        std::int64_t FromX = 0;
        std::int64_t ToX = 0;
        std::int64_t FromY = 0;
        std::int64_t ToY = 0;
        // Whether the point lies INNER or more inside its cell.
        bool Inner = false;
        bool Single() const { return FromX == ToX && FromY == ToY; }
    };

    // The cells a point equal to the given one can lie in.
    TCellRange CellsAround(TVect point) const
    {
        TCellRange cells;
        const bool innerX = CellsAround(point.X, cells.FromX, cells.ToX);
        const bool innerY = CellsAround(point.Y, cells.FromY, cells.ToY);
        cells.Inner = innerX && innerY;
        return cells;
    }

    // Whether the value lies INNER or more inside its cell.
    bool CellsAround(double v, std::int64_t& first, std::int64_t& last) const
    {
        if (std::abs(v) < NARROW_LIMIT) {
            double within = 0.0;
            const std::int64_t cell = NarrowCellOf(v, within);
            first = within < ReachInCells ? cell - 1 : cell;
            last = within > 1.0 - ReachInCells ? cell + 1 : cell;
            return Inner(within);
        }
        const std::int64_t cell = CellOf(v);
        first = cell - 1;
        last = cell + 1;
        return false;
    }
    // CellOf, and whether the value lies INNER or more inside the cell.
    std::int64_t CellOf(double v, bool& inner) const
    {
        if (std::abs(v) < NARROW_LIMIT) {
            double within = 0.0;
            const std::int64_t cell = NarrowCellOf(v, within);
            inner = Inner(within);
            return cell;
        }
        inner = false;
        return CellOf(v);
    }
    // The cell of a value within the narrow limit, where it needs no
    // clamping, and how far into the cell the value lies, in cells.
    std::int64_t NarrowCellOf(double v, double& within) const
    {
        const double q = v * PerCell;
        const std::int64_t cell = FloorOf(q);
        within = q - static_cast<double>(cell);
        return cell;
    }
    bool Inner(double within) const { return within >= InnerInCells && within <= 1.0 - InnerInCells; }

    std::size_t Home(const TKey& key) const
    {
        const std::uint64_t h = static_cast<std::uint64_t>(key.X) * 0x9E3779B97F4A7C15ULL ^
                                static_cast<std::uint64_t>(key.Y) * 0xC2B2AE3D27D4EB4FULL;
        return static_cast<std::size_t>((h ^ (h >> 29)) & Mask);
    }

    const TSlot* Find(const TKey& key) const
    {
        for (std::size_t k = Home(key);; k = (k + 1) & Mask) {
            const TSlot& slot = Slots[k];
            if (slot.Stamp != Stamp)
                return nullptr;
            if (slot.Key == key)
                return &slot;
        }
    }

    // The slot of the cell, taken when the cell is new.
    std::size_t Claim(const TKey& key)
    {
        for (std::size_t k = Home(key);; k = (k + 1) & Mask) {
            TSlot& slot = Slots[k];
            if (slot.Stamp != Stamp) {
                slot.Key = key;
                return k;
            }
            if (slot.Key == key)
                return k;
        }
    }

    // At least twice as many slots as items, so that probes stay short.
    void Grow(std::size_t items)
    {
        const std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * items, 16));
        if (size <= Slots.size())
            return;
        const std::vector<TSlot> old = std::exchange(Slots, std::vector<TSlot>(size));
        Mask = size - 1;
        Stamp = 1;
        // The links stay as they are; only the heads move.
        for (std::uint32_t id = 0; id < Size(); ++id) {
            TItem& item = Items[id];
            item.Slot = static_cast<std::uint32_t>(Claim(old[item.Slot].Key));
            TSlot& slot = Slots[item.Slot];
            slot.Stamp = Stamp;
            slot.Head = id;
        }
    }

    // Cells per unit of length.
    double PerCell = 1.0 / WIDEST_CELL;
    double ReachInCells = REACH * (1.0 / WIDEST_CELL);
    double InnerInCells = INNER * (1.0 / WIDEST_CELL);
    std::uint32_t MostInCell = 0;
    std::vector<TSlot> Slots;
    // The number of slots less one: a power of two less one.
    std::size_t Mask = 0;
    std::vector<TItem> Items;
    std::uint32_t Stamp = 1;
};
