/*
 * Single-precision homogeneous 2D geometry, where points carry a weight W and are brought to
 * Cartesian form before they are compared, rounded or tested against boxes. Boxes are two corner
 * points, and box tests reduce to outcodes against a box whose first corner holds the minimum.
 * Transforms are 3x3 matrices applied to row vectors, with the translation in the third row.
 * Products and inverses take shortcuts when a matrix is affine, meaning its last column is (0, 0,
 * 1). ViewMapping2D builds the world-to-screen matrix, which flips Y.
 */
#include "cad/geometry/Geometry2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cad/geometry/VectorMath3.h"

// Products and sums are formed in double and rounded once when stored, the way
// the extended-precision arithmetic the stored floats were designed around does.

const TTransform2D IdentityTransform2D{};
// InvertTransform2D returns this for a singular input; it sends every point to (0, 0) and keeps
// its W.
const TTransform2D NullTransform2D{{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};

TPoint2D MakePoint2D(float x, float y)
{
    // W = 1 marks a point that is already Cartesian.
    return {x, y, 1.0f};
}

TRect2D MakeRect2D(float left, float bottom, float right, float top)
{
    // The corners are stored as given and not reordered; functions that need min/max order, such
    // as UnionBox2D, normalise the box themselves.
    return {{left, bottom, 1.0f}, {right, top, 1.0f}};
}

TPoint2D PointToPoint2D(TWindowPoint point)
{
    return {static_cast<float>(point.X), static_cast<float>(point.Y), 1.0f};
}

TRect2D WindowRectToRect2D(TWindowRect rect)
{
    // The window's top-left becomes FirstEdge and its bottom-right becomes SecondEdge.
    return {PointToPoint2D({rect.Left, rect.Top}), PointToPoint2D({rect.Right, rect.Bottom})};
}

TWindowPoint Point2DToWindowPoint(TPoint2D point)
{
    // The point is divided by W first, so a weighted point such as (20, 40, 2) lands on pixel (10,
    // 20).
    point = CartesianPoint2D(point);
    return {RoundSingle(point.X), RoundSingle(point.Y)};
}

TWindowRect Rect2DToWindowRect(TRect2D box)
{
    // After normalising, the window rectangle's Left is at most Right and its Top is at most
    // Bottom.
    box = NormalizeBox2D(box);
    return {RoundSingle(box.FirstEdge.X), RoundSingle(box.FirstEdge.Y), RoundSingle(box.SecondEdge.X),
            RoundSingle(box.SecondEdge.Y)};
}

bool SamePoint2D(TPoint2D a, TPoint2D b)
{
    // Equal weights compare the raw X and Y directly; otherwise both points are divided out first,
    // so (2, 4, 2) equals (1, 2, 1).
    if (a.W != b.W) {
        a = CartesianPoint2D(a);
        b = CartesianPoint2D(b);
    }
    return a.X == b.X && a.Y == b.Y;
}

bool SameTransform2D(const TTransform2D& a, const TTransform2D& b)
{
    // Equality is exact for each entry, with no tolerance.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (a.M[row][col] != b.M[row][col])
                return false;
    return true;
}

TVect Point2DDifference(TPoint2D first, TPoint2D second)
{
    first = CartesianPoint2D(first);
    second = CartesianPoint2D(second);
    // The vector points from first to second and is computed in double, so differences between
    // large, close floats are not rounded.
    return {static_cast<double>(second.X) - first.X, static_cast<double>(second.Y) - first.Y};
}

float VectLength2D(TVect v)
{
    return static_cast<float>(std::sqrt(v.X * v.X + v.Y * v.Y));
}

float Point2DDistance2D(TPoint2D a, TPoint2D b)
{
    return VectLength2D(Point2DDifference(a, b));
}

double Point2DDistance(TPoint2D a, TPoint2D b)
{
    // X and Y are used as stored, without dividing by W, unlike Point2DDistance2D.
    const double dx = static_cast<double>(b.X) - a.X;
    const double dy = static_cast<double>(b.Y) - a.Y;
    return std::sqrt(dx * dx + dy * dy);
}

bool PointInBox2D(const TRect2D& box, TPoint2D point)
{
    // The box must already be normalised, and a point on an edge counts as inside.
    return OutcodeOfPoint2D(box, point) == 0;
}

bool BoxesOverlap2D(const TRect2D& a, const TRect2D& b)
{
    const TRect2D first = NormalizeBox2D(a);
    const TRect2D second = NormalizeBox2D(b);
    // The boxes are apart only when both corners of the first lie on the same outer side of the
    // second, which shows as a shared outcode bit. Touching edges count as overlap: (0,0)-(2,2)
    // against (2,0)-(4,2) gives codes 1 and 0, which AND to 0.
    return (OutcodeOfPoint2D(second, first.FirstEdge) & OutcodeOfPoint2D(second, first.SecondEdge)) == 0;
}

bool BoxInBox2D(const TRect2D& inner, const TRect2D& outer)
{
    const TRect2D in = CartesianBox2D(inner);
    const TRect2D out = CartesianBox2D(outer);
    // The outer box is made Cartesian but not reordered, so its minimum corner must already come
    // first. The inner box may be in either order, because both of its corners are tested.
    return OutcodeOfPoint2D(out, in.FirstEdge) == 0 && OutcodeOfPoint2D(out, in.SecondEdge) == 0;
}

TRect2D UnionBox2D(const TRect2D& a, const TRect2D& b)
{
    const TRect2D first = NormalizeBox2D(a);
    const TRect2D second = NormalizeBox2D(b);
    // The result is normalised: each side takes the outermost value from either input.
    return MakeRect2D(std::min(first.FirstEdge.X, second.FirstEdge.X),
                      std::min(first.FirstEdge.Y, second.FirstEdge.Y),
                      std::max(first.SecondEdge.X, second.SecondEdge.X),
                      std::max(first.SecondEdge.Y, second.SecondEdge.Y));
}

TRect2D InflateBox2D(const TRect2D& box, float margin)
{
    // The margin is subtracted from FirstEdge and added to SecondEdge, so it grows only a box
    // whose minimum comes first; a negative margin shrinks the box.
    const TRect2D b = CartesianBox2D(box);
    return MakeRect2D(b.FirstEdge.X - margin, b.FirstEdge.Y - margin, b.SecondEdge.X + margin,
                      b.SecondEdge.Y + margin);
}

void OrthoConstrain2D(TPoint2D previous, TPoint2D& current)
{
    // The point keeps its move along the axis where it moved further. For example, previous (0,0)
    // and current (5,3) become (5,0). A tie, including no move at all, snaps X and so gives a
    // vertical step.
    if (std::fabs(current.X - previous.X) > std::fabs(current.Y - previous.Y))
        current.Y = previous.Y;
    else
        current.X = previous.X;
}

float DegToRad2D(float degrees)
{
    return static_cast<float>(degrees * 3.14159265358979323846 / 180.0);
}

TTransform2D MakeTranslation2D(float tx, float ty)
{
    TTransform2D t = IdentityTransform2D;
    // Points are row vectors: x' = x*M00 + y*M10 + W*M20, so the translation sits in row 2, scaled
    // by W.
    t.M[2][0] = tx;
    t.M[2][1] = ty;
    return t;
}

TTransform2D MakeRotation2D(float angle)
{
    const auto c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const auto s = static_cast<float>(std::sin(static_cast<double>(angle)));
    TTransform2D t = IdentityTransform2D;
    // With row vectors, (1,0) maps to (c, s), so a positive angle in radians turns
    // counterclockwise when Y points up.
    t.M[0][0] = c;
    t.M[0][1] = s;
    t.M[1][0] = -s;
    t.M[1][1] = c;
    return t;
}

TTransform2D MakeScale2D(float sx, float sy)
{
    TTransform2D t = IdentityTransform2D;
    t.M[0][0] = sx;
    t.M[1][1] = sy;
    return t;
}

TTransform2D MakeMirror2D(int kind)
{
    TTransform2D t = IdentityTransform2D;
    if (kind == 0 || kind == 2)
        t.M[1][1] = -1.0f;
    if (kind == 1 || kind == 2)
        t.M[0][0] = -1.0f;
    return t;
}

bool IsAffineTransform2D(const TTransform2D& t)
{
    // An affine transform leaves W unchanged.
    return t.M[0][2] == 0.0f && t.M[1][2] == 0.0f && t.M[2][2] == 1.0f;
}

namespace {

// Entry (row, col) of A*B, summing only over the rows of B named by the bound.
float ProductEntry(const TTransform2D& a, const TTransform2D& b, int row, int col, int terms)
{
    double sum = 0.0;
    // A bound of 2 drops the k = 2 term, which is right only when a.M[row][2] is 0.
    for (int k = 0; k < terms; ++k)
        sum += static_cast<double>(a.M[row][k]) * b.M[k][col];
    return static_cast<float>(sum);
}

} // namespace

TTransform2D MultiplyTransforms2D(const TTransform2D& a, const TTransform2D& b)
{
    const bool affineA = IsAffineTransform2D(a);
    const bool affineB = IsAffineTransform2D(b);
    TTransform2D r;
    // The product applies A first and then B. For example, translating by (1,0) and then scaling
    // by 2 sends the origin to (2,0): row 2 becomes (1*2 + 0*0 + 0, ...) = (2, 0).
    if (affineA && affineB) {
        for (int col = 0; col < 2; ++col) {
            r.M[0][col] = ProductEntry(a, b, 0, col, 2);
            r.M[1][col] = ProductEntry(a, b, 1, col, 2);
            // The factor A.M[2][2] is 1, so it is left out of the sum.
            r.M[2][col] = static_cast<float>(static_cast<double>(a.M[2][0]) * b.M[0][col] +
                                             static_cast<double>(a.M[2][1]) * b.M[1][col] + b.M[2][col]);
        }
        r.M[0][2] = 0.0f;
        r.M[1][2] = 0.0f;
        r.M[2][2] = 1.0f;
    } else if (affineA) {
        // Rows 1 and 2 of A end in 0, row 3 in 1.
        for (int col = 0; col < 3; ++col) {
            // All three columns are computed, because B's last column is not fixed.
            r.M[0][col] = ProductEntry(a, b, 0, col, 2);
            r.M[1][col] = ProductEntry(a, b, 1, col, 2);
            r.M[2][col] = static_cast<float>(static_cast<double>(a.M[2][0]) * b.M[0][col] +
                                             static_cast<double>(a.M[2][1]) * b.M[1][col] + b.M[2][col]);
        }
    } else if (affineB) {
        // The last column of B is (0, 0, 1).
        for (int row = 0; row < 3; ++row) {
            r.M[row][0] = ProductEntry(a, b, row, 0, 3);
            r.M[row][1] = ProductEntry(a, b, row, 1, 3);
            // Because B's last column is (0,0,1), entry (row, 2) reduces to A's own M[row][2].
            r.M[row][2] = a.M[row][2];
        }
    } else {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                r.M[row][col] = ProductEntry(a, b, row, col, 3);
    }
    return r;
}

float Det2x2(float a, float b, float c, float d)
{
    return static_cast<float>(static_cast<double>(a) * d - static_cast<double>(b) * c);
}

namespace {

double Det3x3Wide(const TTransform2D& t)
{
    const auto m = [&t](int row, int col) { return static_cast<double>(t.M[row][col]); };
    // The determinant is a cofactor expansion along the first row, computed in double with one
    // rounding.
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

} // namespace

float Det3x3(const TTransform2D& t)
{
    return static_cast<float>(Det3x3Wide(t));
}

TTransform2D AdjugateTransform2D(const TTransform2D& t)
{
    const auto& m = t.M;
    TTransform2D r;
    // Entry (i,j) is the signed minor of (j,i), which is the transposed cofactor matrix, so t
    // times its adjugate equals det(t) times the identity.
    r.M[0][0] = Det2x2(m[1][1], m[1][2], m[2][1], m[2][2]);
    r.M[0][1] = -Det2x2(m[0][1], m[0][2], m[2][1], m[2][2]);
    r.M[0][2] = Det2x2(m[0][1], m[0][2], m[1][1], m[1][2]);
    r.M[1][0] = -Det2x2(m[1][0], m[1][2], m[2][0], m[2][2]);
    r.M[1][1] = Det2x2(m[0][0], m[0][2], m[2][0], m[2][2]);
    r.M[1][2] = -Det2x2(m[0][0], m[0][2], m[1][0], m[1][2]);
    r.M[2][0] = Det2x2(m[1][0], m[1][1], m[2][0], m[2][1]);
    r.M[2][1] = -Det2x2(m[0][0], m[0][1], m[2][0], m[2][1]);
    r.M[2][2] = Det2x2(m[0][0], m[0][1], m[1][0], m[1][1]);
    return r;
}

TTransform2D InvertTransform2D(const TTransform2D& t)
{
    const auto& m = t.M;
    TTransform2D r;
    if (IsAffineTransform2D(t)) {
        // Only the 2x2 linear part decides whether the transform can be inverted; the translation
        // does not.
        const double det = static_cast<double>(m[0][0]) * m[1][1] - static_cast<double>(m[1][0]) * m[0][1];
        // Only an exact zero counts as singular; a tiny determinant still divides through.
        if (det == 0.0)
            return NullTransform2D;
        r.M[0][0] = static_cast<float>(m[1][1] / det);
        r.M[0][1] = static_cast<float>(-m[0][1] / det);
        r.M[1][0] = static_cast<float>(-m[1][0] / det);
        r.M[1][1] = static_cast<float>(m[0][0] / det);
        const double tx = m[2][0];
        const double ty = m[2][1];
        // The inverse translation is minus t times the inverse linear part. For example, a plain
        // translation by (3,4) has det 1, so r20 = 0*4 - 1*3 = -3 and r21 = -4.
        r.M[2][0] = static_cast<float>((m[1][0] * ty - m[1][1] * tx) / det);
        r.M[2][1] = static_cast<float>((m[0][1] * tx - m[0][0] * ty) / det);
        r.M[0][2] = 0.0f;
        r.M[1][2] = 0.0f;
        r.M[2][2] = 1.0f;
        return r;
    }
    // The projective case divides the adjugate by the determinant computed in double.
    const double det = Det3x3Wide(t);
    if (det == 0.0)
        return NullTransform2D;
    const TTransform2D adjugate = AdjugateTransform2D(t);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r.M[row][col] = static_cast<float>(adjugate.M[row][col] / det);
    return r;
}

TRect2D TransformBoxCorners2D(const TRect2D& box, const TTransform2D& t)
{
    // Only the two stored corners are mapped, so after a rotation the result need not bound the
    // box; TransformBox2D maps all four corners.
    return {ApplyTransform2D(box.FirstEdge, t), ApplyTransform2D(box.SecondEdge, t)};
}

bool IsFiniteBox2D(const TRect2D& box)
{
    return std::isfinite(box.FirstEdge.X) && std::isfinite(box.FirstEdge.Y) && std::isfinite(box.SecondEdge.X) &&
           std::isfinite(box.SecondEdge.Y);
}

TRect2D TransformBox2D(const TRect2D& box, const TTransform2D& t)
{
    const TRect2D corners = TransformBoxCorners2D(box, t);
    // The other two corners are added, and the union gives axis-aligned bounds. For example,
    // (0,0)-(1,1) turned 90° maps to corners (0,0), (-1,1), (-1,0) and (0,1), so the result is
    // (-1,0)-(0,1).
    const TRect2D other = {ApplyTransform2D(MakePoint2D(box.FirstEdge.X, box.SecondEdge.Y), t),
                           ApplyTransform2D(MakePoint2D(box.SecondEdge.X, box.FirstEdge.Y), t)};
    return UnionBox2D(corners, other);
}

void TransformArcAngles2D(TPoint2D centre, const TTransform2D& t, float& startAngle, float& endAngle, float radius)
{
    // This gives the point at the given angle in radians on the circle before the transform.
    const auto pointAt = [&](float angle) {
        const double a = angle;
        return MakePoint2D(static_cast<float>(centre.X + radius * std::cos(a)),
                           static_cast<float>(centre.Y + radius * std::sin(a)));
    };
    const TPoint2D c = CartesianPoint2D(ApplyTransform2D(centre, t));
    const TPoint2D s = CartesianPoint2D(ApplyTransform2D(pointAt(startAngle), t));
    const TPoint2D e = CartesianPoint2D(ApplyTransform2D(pointAt(endAngle), t));
    // The angles are remeasured from the transformed centre, so each result lies in the range of
    // atan2, -π to π.
    startAngle = static_cast<float>(std::atan2(static_cast<double>(s.Y) - c.Y, static_cast<double>(s.X) - c.X));
    endAngle = static_cast<float>(std::atan2(static_cast<double>(e.Y) - c.Y, static_cast<double>(e.X) - c.X));
}

TTransform2D ViewMapping2D(TRect2D& world, float screenLeft, float screenTop, float screenRight, float screenBottom,
                           float aspect)
{
    const double screenWidth = static_cast<double>(screenRight) - screenLeft;
    const double screenHeight = static_cast<double>(screenBottom) - screenTop;
    if (aspect > 0.0f) {
        // b is the world width/height ratio that matches the screen. Only one side of the world
        // box grows; it never shrinks. For example, a 200x100 screen with aspect 1 gives b = 2, so
        // a 10x10 world widens to 20x10.
        const double b = aspect * (screenWidth / screenHeight);
        const double worldWidth = static_cast<double>(world.SecondEdge.X) - world.FirstEdge.X;
        const double worldHeight = static_cast<double>(world.SecondEdge.Y) - world.FirstEdge.Y;
        if (worldWidth / b >= worldHeight)
            world.SecondEdge.Y = static_cast<float>(world.FirstEdge.Y + worldWidth / b);
        else
            world.SecondEdge.X = static_cast<float>(world.FirstEdge.X + b * worldHeight);
    }
    const double worldWidth = static_cast<double>(world.SecondEdge.X) - world.FirstEdge.X;
    const double worldHeight = static_cast<double>(world.SecondEdge.Y) - world.FirstEdge.Y;
    // sy is negative when screenBottom > screenTop, so world Y grows upward while screen Y grows
    // downward.
    const double sx = screenWidth / worldWidth;
    const double sy = (static_cast<double>(screenTop) - screenBottom) / worldHeight;
    TTransform2D t = IdentityTransform2D;
    t.M[0][0] = static_cast<float>(sx);
    t.M[1][1] = static_cast<float>(sy);
    // The half pixel puts world coordinates on pixel centres.
    t.M[2][0] = static_cast<float>(screenLeft - sx * world.FirstEdge.X - 0.5);
    // For example, world (0,0)-(20,10) on screen (0,0,200,100) gives sx = 10 and sy = -10, so
    // world (0,0) maps to (-0.5, 99.5).
    t.M[2][1] = static_cast<float>(screenBottom - sy * world.FirstEdge.Y - 0.5);
    return t;
}
