/*
 * Builds the hierarchy over the boxes by recursion, in preorder, so the root is node 0. Build
 * works on a range of Order, which starts as 0..n-1 and is reordered in place, and each leaf keeps
 * its range as First and Count. With inOrder the ranges are split into halves of the given order,
 * and a node's box is made from its children. Without it, the range is split at the median centre.
 */
#include "cam/toolpath/ElementBoxTree.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int LEAF_SIZE = 8;
// A node at this depth is always a leaf, which keeps the stack used by Walk well short of its 128
// entries.
constexpr int MAX_DEPTH = 60;

TElementBox UnionOf(const TElementBox& a, const TElementBox& b)
{
    return {std::min(a.MinX, b.MinX), std::min(a.MinY, b.MinY), std::max(a.MaxX, b.MaxX), std::max(a.MaxY, b.MaxY)};
}

} // namespace

double SquaredDistanceToBox(const TElementBox& box, TVect point)
{
    // The gap outside the box along x. For a box from 0 to 2 and x = 5 this is max(-5, 0, 3) = 3.
    const double dx = std::max({box.MinX - point.X, 0.0, point.X - box.MaxX});
    const double dy = std::max({box.MinY - point.Y, 0.0, point.Y - box.MaxY});
    return dx * dx + dy * dy;
}

TElementBoxTree::TElementBoxTree(std::vector<TElementBox> boxes) : TElementBoxTree(std::move(boxes), false) {}

TElementBoxTree::TElementBoxTree(std::vector<TElementBox> boxes, bool inOrder) : Boxes(std::move(boxes))
{
    Order.resize(Boxes.size());
    for (std::size_t k = 0; k < Order.size(); ++k)
        Order[k] = static_cast<int>(k);
    if (!Boxes.empty())
        Build(0, static_cast<int>(Boxes.size()), 0, inOrder);
}

int TElementBoxTree::Build(int first, int count, int depth, bool inOrder)
{
    // The node is set through its index after each recursive call, because a reference could be
    // left dangling when Nodes grows.
    const int index = static_cast<int>(Nodes.size());
    Nodes.emplace_back();
    if (inOrder && count > LEAF_SIZE && depth < MAX_DEPTH) {
        // A node's box is its halves' together, worked out once.
        const int half = count / 2;
        const int left = Build(first, half, depth + 1, true);
        const int right = Build(first + half, count - half, depth + 1, true);
        Nodes[index].Box = UnionOf(Nodes[left].Box, Nodes[right].Box);
        Nodes[index].Left = left;
        Nodes[index].Right = right;
        return index;
    }
    TElementBox box = Boxes[Order[first]];
    for (int k = first + 1; k < first + count; ++k)
        box = UnionOf(box, Boxes[Order[k]]);
    Nodes[index].Box = box;
    // At MAX_DEPTH a leaf may hold more than LEAF_SIZE boxes.
    if (count <= LEAF_SIZE || depth >= MAX_DEPTH) {
        Nodes[index].First = first;
        Nodes[index].Count = count;
        return index;
    }
    // Split at the median centre along the longer side of the node.
    const bool alongX = box.MaxX - box.MinX >= box.MaxY - box.MinY;
    const auto centre = [&](int item) {
        const TElementBox& b = Boxes[item];
        // Min plus max is twice the centre, which orders items the same way as the centre itself.
        return alongX ? b.MinX + b.MaxX : b.MinY + b.MaxY;
    };
    const int half = count / 2;
    std::nth_element(Order.begin() + first, Order.begin() + first + half, Order.begin() + first + count,
                     [&](int a, int b) { return centre(a) < centre(b); });
    const int left = Build(first, half, depth + 1, false);
    const int right = Build(first + half, count - half, depth + 1, false);
    Nodes[index].Left = left;
    Nodes[index].Right = right;
    return index;
}
