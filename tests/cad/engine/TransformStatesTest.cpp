/*
 * Tests the 2D transform tasks (move, rotate, scale and mirror) by starting each one-shot on a
 * line or circle and driving it with clicks, pointer moves and panel events. A fixture helper
 * starts the one-shot on chosen objects and checks that the engine sits in the shared transform
 * task. After each step the tests compare a rounded text summary of the drawing with expected
 * strings. Copy mode, repeat count and the panel's typed values, axis and pointer position are
 * shared settings, so each case sets them before it starts the task.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cad/base/CADMessageSink.h"
#include "cad/engine/SelectObjectsParam.h"
#include "cad/engine/TransformGeometry.h"
#include "cad/engine/TransformObjects.h"
#include "cad/engine/TransformSelectedObjects.h"
#include "cad/geometry/Geometry2D.h"
#include "cad/shapes/Circle2D.h"
#include "cad/shapes/Line2D.h"
#include "cad/shapes/Polyline2D.h"
#include "support/StateTestSupport.h"

using namespace statetest;

namespace {

// Fixture whose helpers all act on the fixture's drawing, engine and panel, so each case clears
// the drawing first.
class TransformStates : public StateTest {
protected:
    // Starts the transform task of the one-shot on the given objects.
    template <class TOneShot>
    void Start(std::initializer_list<TObject2D*> objects)
    {
        // The one-shot class goes both into the selection and into StartOperation. An ASSERT
        // failing here returns only from this helper, and the calling test keeps running.
        auto selection = std::make_unique<TCAD2DSelectObjectsParam>(5, TCADStateClass::Of<TOneShot>());
        for (TObject2D* object : objects)
            selection->SelectedObjects.Add(object);
        ASSERT_TRUE(Engine->StartOperation(TCADStateClass::Of<TOneShot>(), std::move(selection)));
        // Every one-shot runs inside the same transform task state, while CurrentOperation still
        // reports the one-shot that was started.
        ASSERT_TRUE(In<TSCTransformObjects>());
        EXPECT_TRUE(Engine->CurrentOperation() == TCADStateClass::Of<TOneShot>());
    }

    // Objects of the drawing by class name, each as its world points.
    std::vector<std::string> Summary()
    {
        std::vector<std::string> lines;
        for (TObject2D* object : Objects()) {
            std::string line = object->ClassName();
            const std::vector<TPoint2D> points = WorldPoints(*object);
            // Polylines from curves are long: their box tells enough.
            if (points.size() > 4) {
                const TRect2D box = NormalizeBox2D(object->Box);
                // For example, a circle of radius 10 at (50,50), scaled by 2 and 0.5, prints as
                // "TPolyline2D box (30,45)(70,55)".
                line += " box " + Round(box.FirstEdge) + Round(box.SecondEdge);
            } else {
                for (const TPoint2D p : points)
                    line += " " + Round(p);
            }
            lines.push_back(line);
        }
        return lines;
    }

    // lround rounds halves away from zero, so (2.5,-4.5) prints as "(3,-5)".
    static std::string Round(TPoint2D p)
    {
        return "(" + std::to_string(static_cast<int>(std::lround(p.X))) + "," +
               std::to_string(static_cast<int>(std::lround(p.Y))) + ")";
    }

    // Every case starts from this line from (10,10) to (20,10), and each expected string is worked
    // out from those ends.
    TObject2D& Line() { return Add(std::make_unique<TLine2D>(-1, MakePoint2D(10, 10), MakePoint2D(20, 10))); }
    TObject2D& Circle() { return Add(std::make_unique<TCerchio2D>(-1, MakePoint2D(50, 50), MakePoint2D(60, 50))); }
};

} // namespace

TEST_F(TransformStates, MovesRotatesAndMirrorsWithCopiesAndTheOriginalInPlace)
{
    // Repeat is the count set before the task starts; RepeatAfter is the value the engine leaves
    // in TransformRepeat.
    struct TCase {
        const char* Name;
        bool Copy;
        int Repeat;
        void (TransformStates::*Start)(std::initializer_list<TObject2D*>);
        std::vector<TPoint2D> Clicks;
        std::vector<std::string> Expected;
        int RepeatAfter;
    };
    // Moving the base (10,10) to (15,12) shifts the line by (5,2). Copies step 5 each time. For
    // the rotation, (10,40) lies straight above (10,10), so (20,10) turns to (10,20). Mirroring
    // about y = 30 sends y = 10 to 50.
    const TCase cases[] = {
        {"move", false, 1, &TransformStates::Start<TSCTraslaSelectedObjects>, {MakePoint2D(10, 10), MakePoint2D(15, 12)},
         {"TLine2D (15,12) (25,12)"}, 1},
        {"three copies", true, 3, &TransformStates::Start<TSCTraslaSelectedObjects>,
         {MakePoint2D(0, 0), MakePoint2D(5, 0)},
         {"TLine2D (10,10) (20,10)", "TLine2D (15,10) (25,10)", "TLine2D (20,10) (30,10)", "TLine2D (25,10) (35,10)"},
         3},
        {"no copies asked: one", true, 0, &TransformStates::Start<TSCTraslaSelectedObjects>,
         {MakePoint2D(0, 0), MakePoint2D(0, 5)}, {"TLine2D (10,10) (20,10)", "TLine2D (10,15) (20,15)"}, 1},
        {"rotate a quarter turn", false, 1, &TransformStates::Start<TSCRuotaSelectedObjects>,
         {MakePoint2D(10, 10), MakePoint2D(10, 40)}, {"TLine2D (10,10) (10,20)"}, 1},
        {"mirror through two points", false, 1, &TransformStates::Start<TSCSpecchiaSelectedObjects>,
         {MakePoint2D(0, 30), MakePoint2D(50, 30)}, {"TLine2D (10,50) (20,50)"}, 1},
    };
    for (const TCase& c : cases) {
        Drawing.DeleteAllObjects();
        TransformCopyMode = c.Copy;
        TransformRepeat = c.Repeat;
        TObject2D& line = Line();
        (this->*c.Start)({&line});
        // The first click fixes the base point, the move updates the preview, and the second click
        // at the same spot commits the transform and returns to idle.
        Click(c.Clicks[0].X, c.Clicks[0].Y);
        Move(c.Clicks[1].X, c.Clicks[1].Y);
        Click(c.Clicks[1].X, c.Clicks[1].Y);
        EXPECT_TRUE(Idle()) << c.Name;
        EXPECT_EQ(Summary(), c.Expected) << c.Name;
        // With copy mode on, a repeat of 0 is written back as 1 after making one copy.
        EXPECT_EQ(TransformRepeat, c.RepeatAfter) << c.Name;
    }
    // Prompts builds up over all the cases; only the first two entries are checked.
    EXPECT_EQ(Prompts[0], "478");
    EXPECT_EQ(Prompts[1], "479");
}

TEST_F(TransformStates, NonUniformScaleTurnsCirclesIntoPolylinesAndAZeroFactorIsRefused)
{
    // 35.36 pixels (world units in this view) along each axis stand for a factor of 1.
    const float unit = static_cast<float>(ScaleAxisPixels);
    struct TCase {
        bool Copy;
        std::vector<std::string> Expected;
    };
    // Factors 2 and 0.5 about (50,50) turn radius 10 into half sizes 20 and 5, so the box is
    // (30,45)(70,55). The circle is listed in both modes.
    const TCase cases[] = {
        {true, {"TCerchio2D (50,50) (60,50)", "TPolyline2D box (30,45)(70,55)"}},
        {false, {"TCerchio2D (50,50) (60,50)", "TPolyline2D box (30,45)(70,55)"}},
    };
    Panel.Uniform = false;
    for (const TCase& c : cases) {
        Drawing.DeleteAllObjects();
        TransformCopyMode = c.Copy;
        TObject2D& circle = Circle();
        Start<TSCScalaSelectedObjects>({&circle});
        Click(50, 50);
        // The second point is two units right of the base and half a unit off its row.
        Click(50 + 2 * unit, 50 - 0.5f * unit);
        EXPECT_TRUE(Idle());
        EXPECT_EQ(Summary(), c.Expected) << (c.Copy ? "copy" : "move");
    }

    // A second click on the base point, or in its row, would flatten the objects: nothing happens.
    TransformCopyMode = false;
    Drawing.DeleteAllObjects();
    TObject2D& line = Line();
    Start<TSCScalaSelectedObjects>({&line});
    Click(10, 10);
    Click(10, 10);
    Click(40, 10);
    EXPECT_TRUE(In<TSCTransformObjects>()) << "the task waits for a usable point";
    // Accepting without a usable second point also leaves the task waiting.
    User(CADPRG_ACCEPT);
    EXPECT_TRUE(In<TSCTransformObjects>());
    // The factors are 2 and 3. The line lies on the base row, so only x changes: its length of 10
    // doubles, which puts the end at (30,10).
    Click(10 + 2 * unit, 10 + 3 * unit);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Summary(), (std::vector<std::string>{"TLine2D (10,10) (30,10)"}));
}

// A scale repeated hundreds of times, or a typed move of 2 x 10^38, would leave
// objects with coordinates that are not numbers: copies stop before the
// first such one, a single transform is refused, and the user is told.
TEST_F(TransformStates, CopiesAndMovesStopWithinTheNumbersADrawingHolds)
{
    std::vector<std::string> told;
    // Messages are collected in told, and the previous sink is put back at the end.
    const TCADMessageSink previous = SetCADMessageSink([&](const std::string& text) { told.push_back(text); });
    Panel.InView = false;
    Panel.Uniform = true;
    // With the pointer out of the view, typed values count; a uniform scale uses the X factor for
    // both axes.
    Panel.Typed = {{TTransformField::ScaleX, 4}};
    TransformCopyMode = true;
    TransformRepeat = 250;
    TObject2D& line = Line();
    Start<TSCScalaSelectedObjects>({&line});
    Click(10, 10);
    User(CADPRG_APPLY_SCALE);
    User(CADPRG_ACCEPT);
    EXPECT_TRUE(Idle());
    // The far end lies at 10 + 10 * 4^k, beyond the largest float from k = 63 on.
    const std::vector<TObject2D*> copies = Objects();
    // At k = 62 the far end is about 10·2^124 ≈ 2.1e38, which is still finite. At k = 63 it is
    // about 8.5e38, above the float maximum of about 3.4e38. That leaves the original plus 62
    // copies.
    EXPECT_EQ(copies.size(), 1u + 62u);
    for (const TObject2D* object : copies)
        EXPECT_TRUE(IsFiniteBox2D(object->Box)) << object->ID;
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Only 62 of the 250 copies"), std::string::npos) << told[0];

    told.clear();
    TransformCopyMode = false;
    Drawing.DeleteAllObjects();
    // A move of 2e38 would put the far end at 4e38, outside float range.
    TObject2D& far = Add(std::make_unique<TLine2D>(-1, MakePoint2D(1e38f, 10), MakePoint2D(2e38f, 10)));
    Panel.Typed = {{TTransformField::Dx, 2e38}, {TTransformField::Dy, 0}};
    Start<TSCTraslaSelectedObjects>({&far});
    Click(10, 10);
    User(CADPRG_APPLY_MOVE);
    User(CADPRG_ACCEPT);
    EXPECT_TRUE(In<TSCTransformObjects>()) << "the task waits for a usable point";
    EXPECT_EQ(told.size(), 1u);
    User(CADPRG_CANCEL);
    // After the cancel, the line must keep its exact ends.
    const std::vector<TPoint2D> ends = WorldPoints(far);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].X, 1e38f);
    EXPECT_EQ(ends[1].X, 2e38f);
    SetCADMessageSink(previous);
}

TEST_F(TransformStates, TypedValuesCountOnlyWithThePointerAwayAndUniformScaleTakesX)
{
    struct TCase {
        const char* Name;
        bool InView;
        bool Uniform;
        int Event;
        std::map<TTransformField, double> Typed;
        std::vector<std::string> Expected;
    };
    // (5,-2) moves the line to (15,8)(25,8); with the pointer in the view it stays put. A 90° turn
    // about (10,10) stands the line upright. A uniform X of 3 makes it 30 long. With separate
    // factors, Y = 7 has no effect on a line lying on the base row.
    const TCase cases[] = {
        {"move typed", false, true, CADPRG_APPLY_MOVE, {{TTransformField::Dx, 5}, {TTransformField::Dy, -2}},
         {"TLine2D (15,8) (25,8)"}},
        {"move typed with the pointer in the view", true, true, CADPRG_APPLY_MOVE,
         {{TTransformField::Dx, 5}, {TTransformField::Dy, -2}}, {"TLine2D (10,10) (20,10)"}},
        {"angle typed", false, true, CADPRG_APPLY_ANGLE, {{TTransformField::RotateAngle, 90}},
         {"TLine2D (10,10) (10,20)"}},
        {"uniform scale typed: X for both", false, true, CADPRG_APPLY_SCALE,
         {{TTransformField::ScaleX, 3}, {TTransformField::ScaleY, 7}}, {"TLine2D (10,10) (40,10)"}},
        {"separate scales typed", false, false, CADPRG_APPLY_SCALE,
         {{TTransformField::ScaleX, 2}, {TTransformField::ScaleY, 7}}, {"TLine2D (10,10) (30,10)"}},
    };
    for (const TCase& c : cases) {
        Drawing.DeleteAllObjects();
        Panel.InView = c.InView;
        Panel.Uniform = c.Uniform;
        Panel.Typed = c.Typed;
        TObject2D& line = Line();
        if (c.Event == CADPRG_APPLY_MOVE)
            Start<TSCTraslaSelectedObjects>({&line});
        else if (c.Event == CADPRG_APPLY_ANGLE)
            Start<TSCRuotaSelectedObjects>({&line});
        else
            Start<TSCScalaSelectedObjects>({&line});
        Click(10, 10);
        User(c.Event);
        User(CADPRG_ACCEPT);
        EXPECT_TRUE(Idle()) << c.Name;
        EXPECT_EQ(Summary(), c.Expected) << c.Name;
    }

    // Dragging shows the live values in the fields.
    Panel.InView = true;
    Panel.Shown.clear();
    // This is the line left by the last case, from (10,10) to (30,10).
    TObject2D& line = *Objects()[0];
    Start<TSCTraslaSelectedObjects>({&line});
    Click(0, 0);
    Move(2.5f, -4);
    // The fields show the offset from the base (0,0) to the pointer, written without trailing
    // zeros.
    EXPECT_EQ(Panel.Shown[TTransformField::Dx], "2.5");
    EXPECT_EQ(Panel.Shown[TTransformField::Dy], "-4");
    User(CADPRG_CANCEL);
    EXPECT_TRUE(Idle());
    // No transform is left pending on the object after the cancel.
    EXPECT_FALSE(line.CurrentTransform().has_value()) << "cancel leaves the objects as they were";
}

TEST_F(TransformStates, MirrorAboutAnAxisAppliesOnTheFirstMoveWithoutAClick)
{
    struct TCase {
        TMirrorAxis Axis;
        const char* Expected;
    };
    // The X axis negates y, the Y axis negates x, and XY negates both; for example (20,10) becomes
    // (-20,-10).
    const TCase cases[] = {
        {TMirrorAxis::XAxis, "TLine2D (10,-10) (20,-10)"},
        {TMirrorAxis::YAxis, "TLine2D (-10,10) (-20,10)"},
        {TMirrorAxis::XYAxis, "TLine2D (-10,-10) (-20,-10)"},
    };
    Panel.Command = COMMAND_MIRROR;
    for (const TCase& c : cases) {
        Drawing.DeleteAllObjects();
        Panel.Axis = c.Axis;
        TObject2D& line = Line();
        Start<TSCSpecchiaSelectedObjects>({&line});
        // No click is made: the first pointer move alone commits the mirror.
        Move(70, 70);
        EXPECT_TRUE(Idle());
        EXPECT_EQ(Summary(), (std::vector<std::string>{c.Expected}));
    }
}
