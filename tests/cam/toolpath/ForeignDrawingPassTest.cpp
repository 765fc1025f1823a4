// Contour passes and pockets on every closed outline of drawings written by
// other programs, read where their Debian packages put them
// (openscad-testing-data, librecad-data), as the chain pick finds them,
// with the tool sizes a user has at hand: slots and channels as wide as a
// common tool are where the offsets of both their sides coincide.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cad/drawing/CADCmp2D.h"
#include "cad/dxf/DXF2DImport.h"
#include "cad/model/GraphicObjList.h"
#include "cam/chains/Chains.h"
#include "cam/toolpath/SplitAtIntersections.h"
#include "cam/toolpath/Toolpaths.h"
#include "support/PassReference.h"

namespace fs = std::filesystem;

namespace {

// Whether the chain is a simple outline: it passes no point twice, and
// splitting it where it meets itself leaves it as it is. Clipper reads a
// chain that crosses or runs over itself, as through the edges of a mesh,
// by its own fill rule, which is no yardstick for the pass.
bool IsSimpleOutline(const TChain& chain)
{
    std::set<std::pair<double, double>> starts;
    for (const TChainElement& e : chain)
        if (!starts.emplace(e.X1, e.Y1).second)
            return false;
    TChain pieces = chain;
    SplitAtIntersections(pieces);
    return pieces.size() == chain.size();
}

// Every closed chain the pick gives that is a simple outline, once whichever
// of its objects is picked.
std::vector<TChain> ClosedChains(TCADCmp2D& drawing)
{
    std::vector<TChain> chains;
    std::set<std::vector<std::pair<long long, long long>>> seen;
    auto objects = drawing.ObjectsIterator();
    for (TGraphicObject* object = objects->First(); object; object = objects->Next()) {
        bool chainable = false;
        TChain chain = PickChain(*static_cast<TObject2D*>(object), drawing, chainable);
        if (chain.empty() || !IsChainClosed(chain) || !IsSimpleOutline(chain))
            continue;
        std::vector<std::pair<long long, long long>> starts;
        for (const TChainElement& e : chain)
            starts.emplace_back(std::llround(e.X1 * 1e4), std::llround(e.Y1 * 1e4));
        std::sort(starts.begin(), starts.end());
        if (seen.insert(starts).second)
            chains.push_back(std::move(chain));
    }
    return chains;
}

} // namespace

TEST(ForeignDrawingPass, EveryClosedOutlineKeepsItsLoopsAreaAndClearance)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator("/usr/share/openscad/testdata/dxf"))
        if (entry.path().extension() == ".dxf")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // Symbols of the drawing program's part library whose arcs meet lines
    // along their tangents from the inside, in points that run to a cusp.
    for (const char* symbol : {"elektro/connector/c13.dxf", "kinetics/kin98.dxf"})
        files.push_back(fs::path("/usr/share/librecad/library") / symbol);
    int outlines = 0;
    for (const fs::path& file : files) {
        TCADCmp2D drawing;
        TDXF2DImport(file, &drawing).Import();
        for (const TChain& chain : ClosedChains(drawing)) {
            ++outlines;
            const TRegion region{chain, {}};
            // Tools of 1, 3, 6 and 10 mm, inside and outside.
            for (const double d : {0.5, -0.5, 1.5, -1.5, 3.0, -3.0, 5.0, -5.0}) {
                std::vector<TChain> loops;
                const TCamFailure failure = OffsetPass(chain, d, loops);
                const TPassCheck check = CheckPass(region, d, loops);
                // Clipper joins loops that touch at a point, which the walk
                // may keep apart: a loop more is no fault.
                EXPECT_TRUE(failure == TCamFailure::None && !check.LostLoop() && check.AreaAgrees() &&
                            check.Slivers == 0 && check.Gouges == 0)
                    << file << ", " << chain.size() << " elements, offset " << d << ": " << check.Describe();
            }
            for (const float radius : {1.5f, 5.0f}) {
                TPocketJob job;
                job.OffsetRadius = radius;
                job.StepOverPercent = 40.0;
                std::vector<TPocketToolpath> toolpaths;
                ASSERT_EQ(PocketToolpaths({chain}, job, toolpaths), TCamFailure::None) << file << ", tool " << radius;
                ASSERT_EQ(toolpaths.size(), 1u);
                const TPocketCheck pocket = CheckPocket(region, radius, toolpaths.front().Paths);
                EXPECT_TRUE(pocket.UncoveredShare() <= 1e-3 && pocket.Gouges == 0)
                    << file << ", pocket with tool " << radius << ": " << pocket.Describe();
            }
        }
    }
    EXPECT_GT(outlines, 30) << "the modeller's test drawings are read in place";
}

// A letter of the part library drawn as one polyline of some 3,000 short
// segments, its stroke ends rounded by hundreds of them. Fine engraving
// tools offset those bends into pieces shorter than SystemTol.
TEST(ForeignDrawingPass, AFinelyDividedLetterKeepsItsLoopWithFineTools)
{
    TCADCmp2D drawing;
    TDXF2DImport("/usr/share/librecad/library/plan/air_water/aw21.dxf", &drawing).Import();
    int letters = 0;
    for (const TChain& chain : ClosedChains(drawing)) {
        if (chain.size() < 1000)
            continue;
        ++letters;
        const TRegion region{chain, {}};
        // Beyond the finest offsets: where two runs of the offset cross
        // between a joint of each less than SystemTol apart (-0.015 to
        // -0.1), where a run ends just past its crossing with the next
        // (0.015), and where the offsets of the finely divided stroke ends
        // tangle within the removal's slack (0.035 to 0.1).
        for (const double d :
             {0.005, -0.005, 0.01, -0.01, 0.02, -0.02, -0.015, 0.03, -0.05, -0.1, 0.015, 0.035, -0.04, 0.085, 0.1}) {
            std::vector<TChain> loops;
            const TCamFailure failure = OffsetPass(chain, d, loops);
            const TPassCheck check = CheckPass(region, d, loops);
            EXPECT_TRUE(failure == TCamFailure::None && check.Sound()) << "offset " << d << ": " << check.Describe();
        }
    }
    EXPECT_EQ(letters, 1);
}

// A letter of the drawing sheets' title blocks, drawn as short lines, at
// two places on two sheets. Where the offsets of its ends cross between a
// joint of each, less than SystemTol apart, the piece between them was
// dropped (on A2V); where its sharp tip's offsets overlap, closing that gap
// made a piece too short to tell its ends apart (on A3V). Either way a ring
// lost its loop and the whole pocket was refused. The same letter
// elsewhere on the sheets rounds otherwise and was pocketed.
TEST(ForeignDrawingPass, ALetterIsPocketedWhereItsOffsetsCrossBetweenTwoJoints)
{
    struct TCase {
        const char* Sheet;
        // A point on the letter's first line.
        TVect On;
        float Radius;
    };
    for (const TCase& c :
         {TCase{"A2V", {234.0183, 31.813}, 0.06666664f}, TCase{"A3V", {165.2450, 36.3638}, 0.01666668f}}) {
        SCOPED_TRACE(c.Sheet);
        TCADCmp2D drawing;
        TDXF2DImport(std::string("/usr/share/librecad/library/sheets/") + c.Sheet + ".dxf", &drawing).Import();
        // The letter as a pick of its first line gives it.
        TChain letter;
        auto objects = drawing.ObjectsIterator();
        for (TGraphicObject* object = objects->First(); object && letter.empty(); object = objects->Next()) {
            const TObject2D& picked = *static_cast<TObject2D*>(object);
            const TRect2D& box = picked.Box;
            const auto within = [](double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); };
            if (within(c.On.X, box.FirstEdge.X, box.SecondEdge.X) &&
                within(c.On.Y, box.FirstEdge.Y, box.SecondEdge.Y)) {
                bool chainable = false;
                letter = PickChain(picked, drawing, chainable);
            }
        }
        ASSERT_EQ(letter.size(), 97u);
        TPocketJob job;
        job.OffsetRadius = c.Radius;
        job.StepOverPercent = 40.0;
        std::vector<TPocketToolpath> toolpaths;
        ASSERT_EQ(PocketToolpaths({letter}, job, toolpaths), TCamFailure::None);
        ASSERT_EQ(toolpaths.size(), 1u);
        const TPocketCheck pocket = CheckPocket(TRegion{letter, {}}, job.OffsetRadius, toolpaths.front().Paths);
        EXPECT_TRUE(pocket.UncoveredShare() <= 1e-3 && pocket.Gouges == 0) << pocket.Describe();
    }
}
