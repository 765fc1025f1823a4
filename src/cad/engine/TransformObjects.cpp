/*
 * Runs the interactive move, rotate, scale and mirror commands over a selection of 2D objects. The
 * param object holds the selection, the base and current points, and the transform that the
 * subclass's BuildTransform makes from them. The state TSCTransformObjects turns mouse and user
 * events into SetCurrentPoint, rubber drawing and finally Apply. Objects show a pending transform
 * only while SetCurrentTransform holds it. Apply either bakes the transform into them or, in copy
 * mode, hands transformed copies to the drawing through the engine hooks. Before anything changes,
 * the copy count is cut to those whose boxes stay finite.
 */
#include "cad/engine/TransformObjects.h"

#include <cmath>
#include <string>
#include <vector>

#include "cad/base/CADMessageSink.h"
#include "cad/engine/EngineGlobals.h"
#include "cad/engine/EngineHooks.h"
#include "cad/engine/TransformGeometry.h"
#include "cad/geometry/FormatCoordinate.h"
#include "cad/geometry/Geometry2D.h"
#include "cad/shapes/Arc2D.h"
#include "cad/shapes/Circle2D.h"
#include "cad/shapes/Frame2D.h"
#include "cad/shapes/Polyline2D.h"

namespace {

constexpr double DegreesPerRadian = 180.0 / 3.14159265358979323846;

// These are the shapes Apply turns into polylines when curves cannot carry the transform.
bool IsCircleOrArc(const TObject2D& object)
{
    return dynamic_cast<const TCerchio2D*>(&object) || dynamic_cast<const TArco2D*>(&object);
}

// Every object of the list, so that the list may change while they are visited.
std::vector<TObject2D*> ObjectsOf(TGraphicObjList& list)
{
    // Items are cast without a check, so the list must hold only 2D objects.
    std::vector<TObject2D*> objects;
    std::unique_ptr<TGraphicObjIterator> iterator = list.GetIterator();
    for (TGraphicObject* object = iterator->First(); object; object = iterator->Next())
        objects.push_back(static_cast<TObject2D*>(object));
    return objects;
}

void CopyIntoDrawing(TObject2D& object)
{
    // With no copy hook registered, nothing is copied.
    if (EngineHooks().CopiaOggetto)
        EngineHooks().CopiaOggetto(object);
}

std::unique_ptr<TPolyline2D> CurveAsPolyline(TObject2D& curve)
{
    const auto& convert = EngineHooks().CurveToPolyline;
    // Null when no converter is registered; callers then add no polyline.
    return convert ? convert(static_cast<TCurve2D&>(curve)) : nullptr;
}

void ShowField(TTransformField field, float value)
{
    TransformPanel().ShowFieldText(field, FormatCoordinate(value));
}

} // namespace

TSCTransformObjectsParam::TSCTransformObjectsParam(TGraphicObjList& objects, TCADStateClass afterState)
    : TCAD2DCommonParam(afterState)
{
    Objects.OwnsObjects = false;
    bool first = true;
    for (TObject2D* object : ObjectsOf(objects)) {
        Objects.Add(object);
        // The box is joined after BakeTransform, so it is taken from the object as baked.
        object->BakeTransform();
        Box = first ? TRect2D(object->Box) : UnionBox2D(Box, object->Box);
        first = false;
    }
    // No object was visited: an empty list cannot start the command.
    if (first)
        throw ECADCoreException("TCAD2DTransformObjectsParam: Invalid list");
    ObjectSnapActive = true;
}

void TSCTransformObjectsParam::SetCurrentPoint(TCADViewport2DCore& view, TPoint2D current, bool ortho)
{
    current = CartesianPoint2D(current);
    if (ortho)
        OrthoConstrain2D(Base, current);
    Current = current;
    const std::optional<TTransform2D> built = BuildTransform(view, Base, Current);
    // A refused pair leaves Usable false and the identity transform, so the rubber shows the
    // objects unmoved and Apply refuses.
    Usable = built.has_value();
    Transform = built ? *built : IdentityTransform2D;
}

void TSCTransformObjectsParam::DrawRubber(TCADViewport2DCore& view)
{
    if (DrawBox) {
        // The corners go round the box in order, so line i joins corner i to corner (i + 1) % 4,
        // and the last line closes the outline.
        const TPoint2D corners[4] = {Box.FirstEdge, MakePoint2D(Box.SecondEdge.X, Box.FirstEdge.Y), Box.SecondEdge,
                                     MakePoint2D(Box.FirstEdge.X, Box.SecondEdge.Y)};
        for (int i = 0; i < 4; ++i)
            DrawRubberLine(view, ApplyTransform2D(corners[i], Transform), ApplyTransform2D(corners[(i + 1) % 4], Transform));
    } else {
        // The objects carry the transform only while they are drawn, so a
        // repaint of the drawing meanwhile still shows them where they are.
        for (TObject2D* object : ObjectsOf(Objects)) {
            object->SetCurrentTransform(Transform);
            view.DrawObject2DWithRubber(*object, false);
            object->SetCurrentTransform(IdentityTransform2D);
        }
    }
    if (Clicks > 0)
        DrawRubberLine(view, Base, Current);
}

void TSCTransformObjectsParam::ApplyCopies(TObject2D& object, std::int32_t copies, bool curvesToPolylines,
                                           bool framesToPolylines)
{
    // m is the transform of copy k + 1: the first copy gets Transform, the next Transform combined
    // with itself, and so on. Three copies of a 10-unit move land 10, 20 and 30 units away.
    TTransform2D m = Transform;
    for (std::int32_t k = 0; k < copies; ++k) {
        object.SetCurrentTransform(m);
        // Each copy is taken from the object as it appears under m. Curves and frames first go
        // through their converter hooks, and a missing converter means no copy of that kind.
        if (curvesToPolylines && IsCircleOrArc(object)) {
            if (std::unique_ptr<TPolyline2D> polyline = CurveAsPolyline(object))
                CopyIntoDrawing(*polyline);
        } else if (framesToPolylines && dynamic_cast<TFrame2D*>(&object)) {
            const auto& convert = EngineHooks().FrameToPolyline;
            if (std::unique_ptr<TPolyline2D> polyline = convert ? convert(static_cast<TFrame2D&>(object)) : nullptr)
                CopyIntoDrawing(*polyline);
        } else {
            CopyIntoDrawing(object);
        }
        m = MultiplyTransforms2D(m, Transform);
    }
    // The selected object itself is left without a pending transform.
    object.SetCurrentTransform(IdentityTransform2D);
}

// How many of the wanted copies, each transformed once more than the one
// before, keep every object within the numbers a drawing holds: a scale
// repeated a few hundred times, or a typed move of 10^38, overflows them.
std::int32_t TSCTransformObjectsParam::FiniteCopies(std::int32_t wanted)
{
    // Copy k is checked for all objects before copy k + 1, so the result is the longest run of
    // leading copies that all stay finite. A result of 0 means even one application overflows;
    // this also covers the single move made outside copy mode.
    const std::vector<TObject2D*> objects = ObjectsOf(Objects);
    TTransform2D m = Transform;
    for (std::int32_t k = 0; k < wanted; ++k) {
        for (const TObject2D* object : objects) {
            if (!IsFiniteBox2D(TransformBox2D(object->Box, m)))
                return k;
        }
        m = MultiplyTransforms2D(m, Transform);
    }
    return wanted;
}

bool TSCTransformObjectsParam::Apply()
{
    if (!Usable)
        return false;
    TTransformPanel& panel = TransformPanel();
    // Curves go over into polylines only when scaling with separate X and Y factors.
    const bool curvesToPolylines = TurnsCurvesIntoPolylines() && !panel.ScaleUniform();
    // Frames become polylines only in copies of a rotation; ApplyCopies is the one place this flag
    // is used.
    const bool framesToPolylines = panel.CommandCode() == COMMAND_ROTATE;
    // A repeat count of 0 or less in copy mode is stored back as 1.
    if (TransformCopyMode && TransformRepeat <= 0)
        TransformRepeat = 1;
    const std::int32_t wanted = TransformCopyMode ? TransformRepeat : 1;
    const std::int32_t copies = FiniteCopies(wanted);
    if (copies == 0) {
        ShowCADMessage("The objects would lie beyond the coordinates a drawing can hold: nothing was changed.");
        return false;
    }
    if (TransformCopyMode) {
        for (TObject2D* object : ObjectsOf(Objects))
            ApplyCopies(*object, copies, curvesToPolylines, framesToPolylines);
        if (copies < wanted) {
            ShowCADMessage("Only " + std::to_string(copies) + " of the " + std::to_string(wanted) +
                           " copies lie within the coordinates a drawing can hold: the others were not made.");
        }
        return true;
    }
    // Outside copy mode, each object gets the transform baked into itself.
    for (TObject2D* object : ObjectsOf(Objects)) {
        if (curvesToPolylines && IsCircleOrArc(*object)) {
            // The curve stays; a polyline carries the scaled shape.
            object->SetCurrentTransform(Transform);
            std::unique_ptr<TPolyline2D> polyline = CurveAsPolyline(*object);
            object->SetCurrentTransform(IdentityTransform2D);
            if (polyline)
                CopyIntoDrawing(*polyline);
            // Dropping the curve from Objects means later passes over the selection, such as
            // ResetTransforms, no longer touch it.
            Objects.Delete(object->ID);
            continue;
        }
        object->SetCurrentTransform(Transform);
        object->BakeTransform();
    }
    return true;
}

void TSCTransformObjectsParam::ResetTransforms()
{
    for (TObject2D* object : ObjectsOf(Objects))
        object->SetCurrentTransform(IdentityTransform2D);
}

std::optional<TTransform2D> TSCTraslaObjectsParam::BuildTransform(TCADViewport2DCore&, TPoint2D base, TPoint2D current)
{
    // The offset is shown in the panel as the pointer moves.
    ShowField(TTransformField::Dx, current.X - base.X);
    ShowField(TTransformField::Dy, current.Y - base.Y);
    return MoveTransform(base, current);
}

std::optional<TTransform2D> TSCRuotaObjectsParam::BuildTransform(TCADViewport2DCore&, TPoint2D base, TPoint2D current)
{
    // The angle of the line from base to current is shown in degrees only while the pointer is
    // over the view, the same condition under which typed values are ignored.
    const float angle = DirectionAngle(base, current);
    if (TransformPanel().MouseInView())
        ShowField(TTransformField::RotateAngle, static_cast<float>(angle * DegreesPerRadian));
    return RotateAbout(base, angle);
}

std::optional<TTransform2D> TSCScalaObjectsParam::BuildTransform(TCADViewport2DCore& view, TPoint2D base,
                                                                  TPoint2D current)
{
    TTransformPanel& panel = TransformPanel();
    const bool uniform = panel.ScaleUniform();
    // The factors come from the screen distance between the two points. A pair whose factors
    // UsableScale rejects is refused.
    const TScaleFactors factors = ScreenScaleFactors(view.WorldToScreen(base), view.WorldToScreen(current), uniform);
    if (panel.MouseInView()) {
        ShowField(TTransformField::ScaleX, factors.X);
        if (!uniform)
            ShowField(TTransformField::ScaleY, factors.Y);
    }
    if (!UsableScale(factors))
        return std::nullopt;
    return ScaleAbout(base, factors.X, factors.Y);
}

bool TSCScalaObjectsParam::TurnsCurvesIntoPolylines() const
{
    return true;
}

// Mirrors across the line through the two points.
std::optional<TTransform2D> TSCSpecchiaObjectsParam::BuildTransform(TCADViewport2DCore&, TPoint2D base,
                                                                     TPoint2D current)
{
    return MirrorThrough(base, current);
}

TSCTransformObjects::TSCTransformObjects(TCADPrg& engine, std::unique_ptr<TCADPrgParam> param,
                                         TCADStateClass& nextState)
    : TCAD2DState(engine, std::move(param), nextState)
{
    RequireParam<TSCTransformObjectsParam>("TCAD2DTransformObjects: Invalid param");
    SetPrompt(478);
    ShowRubber();
}

void TSCTransformObjects::ShowRubber()
{
    // Show and Hide are given the same drawing, so every change to the param must come between a
    // Hide and the next Show.
    Rubber.Show(View(), [&] { Transforming().DrawRubber(View()); });
}

void TSCTransformObjects::HideRubber()
{
    Rubber.Hide(View(), [&] { Transforming().DrawRubber(View()); });
}

void TSCTransformObjects::MoveCurrentTo(TPoint2D point)
{
    // Hides with the old transform, updates, then shows with the new one.
    HideRubber();
    Transforming().SetCurrentPoint(View(), point, Prg2D().UseOrto);
    ShowRubber();
}

void TSCTransformObjects::CancelState()
{
    // Pending transforms are cleared before the base state cancels, so the objects stay where they
    // were.
    if (auto* param = dynamic_cast<TSCTransformObjectsParam*>(Param()))
        param->ResetTransforms();
    TCAD2DState::CancelState();
}

bool TSCTransformObjects::ApplyAndFinish(TCADStateClass& nextState)
{
    HideRubber();
    // A refused transform draws the rubber again and keeps the state waiting for another point.
    if (!Transforming().Apply()) {
        ShowRubber();
        return false;
    }
    {
        TBlockedEvents blocked(Engine());
        View().Repaint();
    }
    Finish(nextState);
    return true;
}

bool TSCTransformObjects::MirrorAboutAxis(TCADStateClass& nextState)
{
    TTransformPanel& panel = TransformPanel();
    const TMirrorAxis axis = panel.MirrorAxis();
    // Only a mirror about a fixed axis applies at once, on any mouse move; the two-point mirror
    // goes through clicks.
    if (panel.CommandCode() != COMMAND_MIRROR || axis == TMirrorAxis::TwoPoints)
        return false;
    HideRubber();
    TSCTransformObjectsParam& param = Transforming();
    param.Transform = MakeMirror2D(static_cast<int>(axis) - 1);
    param.Usable = true;
    return ApplyAndFinish(nextState);
}

bool TSCTransformObjects::Click(TCADStateClass& nextState)
{
    TSCTransformObjectsParam& param = Transforming();
    const TPoint2D p = SnappedPoint();
    // The first click sets both base and current to the same point and changes the prompt; the
    // second click sets the current point and applies.
    if (param.Clicks == 0) {
        HideRubber();
        param.Base = param.Current = CartesianPoint2D(p);
        param.Clicks = 1;
        SetPrompt(479);
        ShowRubber();
        return false;
    }
    MoveCurrentTo(p);
    return ApplyAndFinish(nextState);
}

std::optional<TPoint2D> TSCTransformObjects::TypedPoint(int code) const
{
    const TTransformPanel& panel = TransformPanel();
    const TPoint2D base = Transforming().Base;
    switch (code) {
    case CADPRG_APPLY_MOVE: {
        const std::optional<double> dx = panel.FieldValue(TTransformField::Dx);
        const std::optional<double> dy = panel.FieldValue(TTransformField::Dy);
        if (!dx || !dy)
            return std::nullopt;
        // A typed move is the point at the typed offsets from the base.
        return MakePoint2D(static_cast<float>(base.X + *dx), static_cast<float>(base.Y + *dy));
    }
    case CADPRG_APPLY_ANGLE: {
        const std::optional<double> degrees = panel.FieldValue(TTransformField::RotateAngle);
        if (!degrees)
            return std::nullopt;
        const double a = *degrees / DegreesPerRadian;
        // A typed angle becomes a point 10 units from the base in that direction, since only the
        // direction matters to the rotation. For example, 90 degrees gives base + (0, 10).
        return MakePoint2D(static_cast<float>(base.X + 10.0 * std::cos(a)), static_cast<float>(base.Y + 10.0 * std::sin(a)));
    }
    case CADPRG_APPLY_SCALE: {
        const std::optional<double> sx = panel.FieldValue(TTransformField::ScaleX);
        // One factor applies to both axes in uniform mode: the one typed into X.
        const std::optional<double> sy = panel.ScaleUniform() ? sx : panel.FieldValue(TTransformField::ScaleY);
        if (!sx || !sy)
            return std::nullopt;
        // Typed factors are placed in screen space, as mouse scaling measures them there: the
        // point lies ScaleAxisPixels times each factor from the base, then is mapped back to world
        // coordinates.
        const TPoint2D b = View().WorldToScreen(base);
        const TPoint2D c = MakePoint2D(static_cast<float>(b.X + *sx * ScaleAxisPixels),
                                       static_cast<float>(b.Y + *sy * ScaleAxisPixels));
        return CartesianPoint2D(View().ScreenToWorld(c));
    }
    default:
        return std::nullopt;
    }
}

bool TSCTransformObjects::ProcessEvent(TCADPrgEvent kind, int button, TShiftState, int key,
                                       TCADStateClass& nextState)
{
    switch (kind) {
    case TCADPrgEvent::MouseMove:
        // Before the base is fixed, pointer moves change nothing; every move also checks for a
        // fixed-axis mirror.
        if (Transforming().Clicks > 0)
            MoveCurrentTo(SnappedPoint());
        return MirrorAboutAxis(nextState);
    case TCADPrgEvent::MouseDown:
        // Only the left button counts as a click.
        return IsLeft(button) && Click(nextState);
    case TCADPrgEvent::ViewRepainted:
        // After a repaint the rubber is drawn again.
        ShowRubber();
        return false;
    case TCADPrgEvent::UserEvent:
        switch (key) {
        case CADPRG_ACCEPT: return ApplyAndFinish(nextState);
        case CADPRG_CANCEL: return Cancel(nextState);
        case CADPRG_APPLY_MOVE:
        case CADPRG_APPLY_ANGLE:
        case CADPRG_APPLY_SCALE:
            // Values count as typed only while the pointer is away from the view.
            if (!TransformPanel().MouseInView())
                if (const std::optional<TPoint2D> point = TypedPoint(key))
                    MoveCurrentTo(*point);
            return false;
        default: return false;
        }
    default:
        return false;
    }
}
