#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "cad/geometry/VectorHelpers.h"
#include "cam/toolpath/PointGrid.h"

namespace {

void FindsEveryPointEqualToTheQuery(double cell, int crowd)
{
    const double tolerance = 0.00005;
    std::mt19937 random(3);
    std::uniform_int_distribution<int> border(-400000, 400000);
    std::uniform_real_distribution<double> near(-1.5 * tolerance, 1.5 * tolerance);
    std::uniform_real_distribution<double> within(-1.02 * tolerance, 1.02 * tolerance);
    const double scales[] = {1.0, 1.0, 300.0, 2.5e5, 1.2e8};
    std::uniform_real_distribution<double> close(-0.00005 / 16, 0.00005 / 16);
    int equal = 0;
    int fromItem = 0;
    for (int n = 0; n < 20000; ++n) {
        const double scale = scales[n % 5];
        const TVect query{border(random) * cell * scale + near(random), border(random) * cell * scale + near(random)};
        // A crowd in one cell far off narrows the cells as far as they go.
        TPointGrid grid;
        const TVect far{-1e6, -1e6};
        for (int k = 0; k < crowd; ++k)
            grid.Add(far);
        grid.Uncrowd([&](std::uint32_t) { return far; });
        std::vector<TVect> points;
        for (int k = 0; k < 12; ++k) {
            points.push_back({query.X + within(random), query.Y + within(random)});
            grid.Add(points.back());
        }
        std::vector<char> seen(crowd + points.size(), 0);
        grid.ForEachNear(query, [&](std::uint32_t id) { seen[id] = 1; });
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (EqualPoints(points[k], query)) {
                ++equal;
                ASSERT_TRUE(seen[crowd + k]) << n << ": " << points[k].X << "," << points[k].Y;
            }
        }
        // The same from item 0's cell, for a query a hair off its point.
        const TVect beside{points[0].X + close(random), points[0].Y + close(random)};
        std::fill(seen.begin(), seen.end(), 0);
        if (!grid.ForEachNearItem(crowd, points[0], beside, [&](std::uint32_t id) { seen[id] = 1; }))
            continue;
        ++fromItem;
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (EqualPoints(points[k], beside)) {
                ASSERT_TRUE(seen[crowd + k]) << n << " beside: " << points[k].X << "," << points[k].Y;
            }
        }
    }
    EXPECT_GT(equal, 100000);
    EXPECT_GT(fromItem, 1000);
}

} // namespace

// Points equal to a query within the tolerance lie in its cell or a
// neighbour; the ones that matter are those near where cells meet, on
// either side, and far from the origin where the cells are coarse in
// relation to the numbers. Cells come in their usual width, and in the
// narrowest, where a crowd of points has narrowed them.
TEST(PointGrid, FindsEveryPointEqualToTheQueryWhereCellsMeet)
{
    for (const double cell : {0.004, 0.00025}) {
        SCOPED_TRACE(cell);
        FindsEveryPointEqualToTheQuery(cell, cell < 0.004 ? 40 : 0);
    }
}
