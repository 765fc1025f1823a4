/*
 * Draws a text primitive with Qt. The stored DrawText-style flags are translated to Qt alignment
 * and layout flags. The object's box is transformed to a window rectangle, and a temporary copy of
 * the font, sized to the text's on-screen height, does the painting. With RecalcBox set, Draw
 * measures the text and writes the fitted rectangle back into control points 0 and 1 in object
 * coordinates, so drawing also updates the geometry. A hit inside the bounding box counts as a hit
 * on the object.
 */
#include "cad/shapes/Text2D.h"

#include <algorithm>
#include <utility>

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "cad/canvas/ClippedDrawing2D.h"
#include "cad/canvas/DecorativeCanvas.h"
#include "cad/fonts/Windows1252.h"
#include "cad/geometry/Geometry2D.h"
#include "cad/geometry/VectorMath3.h"
#include "cad/shapes/Frame2D.h"

int DrawTextFlagsToQt(std::int32_t flags)
{
    int qt = 0;
    // DT_CENTER wins over DT_RIGHT, and left alignment is the default.
    if (flags & DT_CENTER)
        qt |= Qt::AlignHCenter;
    else if (flags & DT_RIGHT)
        qt |= Qt::AlignRight;
    else
        qt |= Qt::AlignLeft;
    // Vertical alignment is honoured only for single-line text; for example, DT_VCENTER without
    // DT_SINGLELINE still aligns to the top.
    if (flags & DT_SINGLELINE) {
        qt |= Qt::TextSingleLine;
        if (flags & DT_VCENTER)
            qt |= Qt::AlignVCenter;
        else if (flags & DT_BOTTOM)
            qt |= Qt::AlignBottom;
        else
            qt |= Qt::AlignTop;
    } else {
        qt |= Qt::AlignTop;
    }
    if (flags & DT_WORDBREAK)
        qt |= Qt::TextWordWrap;
    if (flags & DT_EXPANDTABS)
        qt |= Qt::TextExpandTabs;
    if (flags & DT_NOCLIP)
        qt |= Qt::TextDontClip;
    // Without DT_NOPREFIX, an '&' underlines the next character instead of being printed.
    if (!(flags & DT_NOPREFIX))
        qt |= Qt::TextShowMnemonic;
    return qt;
}

namespace {

// The platform's calculate-rectangle mode: the rectangle keeps its left and
// top; right and bottom fit the text (the width only bounds wrapped text).
TWindowRect MeasureText(const QFont& font, QPainter* painter, TWindowRect rect, int qtFlags, const QString& text)
{
    // Metrics come from the painter's device when there is one, so the measured size matches the
    // resolution the text is drawn at.
    const QFontMetrics metrics = painter && painter->device() ? QFontMetrics(font, painter->device())
                                                              : QFontMetrics(font);
    constexpr int Unbounded = 1 << 24;
    // Without word wrap the width is left unbounded; with wrap, a zero or reversed width is raised
    // to 1 pixel.
    const int width = (qtFlags & Qt::TextWordWrap) ? std::max(rect.Right - rect.Left, 1) : Unbounded;
    // Alignment is replaced by left/top so the bounds start at the origin; only their width and
    // height are used.
    const int layoutFlags = (qtFlags & ~static_cast<int>(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) |
                            Qt::AlignLeft | Qt::AlignTop;
    const QRect bounds = metrics.boundingRect(QRect(0, 0, width, Unbounded), layoutFlags, text);
    rect.Right = rect.Left + bounds.width();
    rect.Bottom = rect.Top + bounds.height();
    return rect;
}

} // namespace

TText2D::TText2D() : TPrimitive2D(0, 2)
{
    // Control points 0 and 1 hold the text box's corners, which Draw rewrites when RecalcBox is
    // set.
    Points()->GrowingEnabled = false;
}

void TText2D::Assign(const TGraphicObject& other)
{
    if (&other == this)
        return;
    TPrimitive2D::Assign(other);
    // This value is read after the base Assign, so the point copy uses the setting that call
    // leaves.
    const bool growable = Points()->GrowingEnabled;
    if (const auto* source = dynamic_cast<const TText2D*>(&other)) {
        Text = source->Text;
        Height = source->Height;
        DrawBox = source->DrawBox;
        RecalcBox = source->RecalcBox;
        DrawTextFlags = source->DrawTextFlags;
        Font.Assign(source->Font);
        CopyPointsFrom(*source, 0, 1, growable);
    } else if (const auto* frame = dynamic_cast<const TFrame2D*>(&other)) {
        // From a frame only the two corners are taken; the text, font and flags are left as they
        // are.
        CopyPointsFrom(*frame, 0, 1, growable);
    }
}

void TText2D::Draw(const TTransform2D& viewTransform, TDecorativeCanvas& canvas, const TRect2D& clipBox, int)
{
    if (!HasRequiredPoints())
        return;
    // The screen height is the length of the transformed vector (0, Height), so a rotated or
    // mirrored view does not change it; for example, Height 2 under a scale of 10 gives 20.
    const float heightOnScreen = Point2DDistance2D(ApplyTransform2D(MakePoint2D(0, 0), viewTransform),
                                                   ApplyTransform2D(MakePoint2D(0, Height), viewTransform));
    const int pixelHeight = RoundSingle(heightOnScreen);
    // When rounding leaves no pixels, nothing is drawn, not even the box outline.
    if (pixelHeight <= 0)
        return;
    TWindowRect rect = Rect2DToWindowRect(TransformBox2D(Box, viewTransform));

    // The stored font keeps its own height: only the copy selected into the
    // canvas is sized, and that copy gives the canvas its own font back when
    // it goes out of scope, however the drawing ends.
    TExtendedFont screenFont;
    screenFont.Assign(Font);
    screenFont.SetCanvas(&canvas);
    screenFont.SetHeight(pixelHeight);
    const QFont font = screenFont.ToQFont();
    const QString text = DecodeWindows1252(Text);
    const int flags = DrawTextFlagsToQt(DrawTextFlags);
    QPainter* painter = canvas.GetPainter();

    if (RecalcBox) {
        rect = MeasureText(font, painter, rect, flags, text);
        // The object transform is applied first and the view second; the inverse of that product
        // maps the measured window rectangle back to object coordinates.
        const TTransform2D toObject = InvertTransform2D(MultiplyTransforms2D(GetTransform(), viewTransform));
        const TRect2D box = TransformBox2D(WindowRectToRect2D(rect), toObject);
        TPointsSet2D& points = *Points();
        // Notifications stay off while both corners are replaced, and UpdateExtension then runs
        // once.
        points.SetNotifySuspended(true);
        points.Put(0, box.FirstEdge);
        points.Put(1, box.SecondEdge);
        points.SetNotifySuspended(false);
        UpdateExtension();
    }

    // With an XOR pen the text itself is not painted; only the box outline is drawn below.
    const bool xorMode = canvas.Pen.Mode == TPenMode::Xor;
    // A text box wider or taller than the int range lies far off any device,
    // and so does one whose far corner, as the painter's rectangle works it
    // out, would fall beyond that range.
    const long long width = static_cast<long long>(rect.Right) - rect.Left;
    const long long height = static_cast<long long>(rect.Bottom) - rect.Top;
    const auto fits = [](long long from, long long size) {
        // The last pixel, from + size - 1, must also fit an int. For example, Left 2147483000 with
        // width 1000 reaches past INT_MAX, so the text is skipped.
        return std::in_range<int>(size) && std::in_range<int>(from + size - 1);
    };
    if (!xorMode && painter && fits(rect.Left, width) && fits(rect.Top, height)) {
        // save and restore keep the pen and background changes local to this text.
        painter->save();
        painter->setPen(ToQColor(canvas.FontColor));
        painter->setBackgroundMode(canvas.OpaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
        painter->setBackground(ToQColor(canvas.Brush.Color));
        painter->drawText(QRect(rect.Left, rect.Top, static_cast<int>(width), static_cast<int>(height)), flags, text);
        painter->restore();
    }
    // The outline is drawn when DrawBox is set, and in XOR mode it is drawn in place of the text.
    if (DrawBox || xorMode)
        DrawBoxOutline2D(canvas, Box, clipBox, viewTransform, IdentityTransform2D);
}

int TText2D::HitTest(TPoint2D point, float& distance, float aperture) const
{
    const int code = TPrimitive2D::HitTest(point, distance, aperture);
    // A point anywhere inside the text's bounding box picks the object, not only a point on its
    // outline.
    return code == PICK_INBBOX ? PICK_INOBJECT : code;
}
