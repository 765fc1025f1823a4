// The pages of the transform commands: how the interactive translate,
// rotate, mirror and scale work (typed values, mirror axis, uniform or
// separate factors, copy or move, copies), and the mirror and scale pages'
// buttons that act on the whole drawing at once.

#include <optional>

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

#include "app/ui/controls/NumericKeyFilter.h"
#include "app/ui/frmMain.h"
#include "cad/drawing/CADCmp2D.h"
#include "cad/engine/CADPrg2D.h"
#include "cad/engine/EngineGlobals.h"
#include "cad/geometry/Geometry2D.h"
#include "edit/ui/DrawPageControls.h"
#include "app/ui/PageWidgets.h"
#include "import/Placement.h"

using drawpages::Named;
using drawpages::TPageColumn;

namespace {

// Each block of CreateTransformPages fills the page that Page() returns for one of these indices.
constexpr int kMirrorPage = 9;
constexpr int kScalePage = 10;
constexpr int kRotatePage = 33;
constexpr int kTranslatePage = 34;

// A page's own copy/move pair writes the one switch the transforms read,
// and shows it again whenever the page comes up (another page may have
// changed it meanwhile).
void CopyMovePair(QWidget& page, QRadioButton* copy, QRadioButton* move)
{
    // The group makes the two buttons exclusive and is parented to the page, which owns it.
    auto* pair = new QButtonGroup(&page);
    pair->addButton(copy);
    pair->addButton(move);
    // Only the copy button is connected. Checking move unchecks copy in the exclusive group, so
    // this same handler sees false and clears the mode.
    QObject::connect(copy, &QRadioButton::toggled, copy, [](bool on) { TransformCopyMode = on; });
    new TEventAction(
        page, [](QEvent& event, bool&) { return event.type() == QEvent::Show; },
        [copy, move] { (TransformCopyMode ? copy : move)->setChecked(true); });
    (TransformCopyMode ? copy : move)->setChecked(true);
}

// The copy/move pair and, unless the command makes one copy only, the
// number of copies.
void CopiesRows(TPageColumn& page, const char* copyName, const char* moveName, const char* repeatName)
{
    // The mirror page passes nullptr here, so it gets the copy/move pair but no copies field.
    if (repeatName != nullptr) {
        QLineEdit* repeat =
            page.Edit("", QStringLiteral("Copies:"), repeatName, QString::number(TransformRepeat));
        InstallKeyFilter(*repeat, SoloNumeriPos);
        // A count that is no whole number leaves the last good one.
        QObject::connect(repeat, &QLineEdit::textChanged, repeat, [](const QString& text) {
            // For example, clearing the field gives ok false and keeps the old count. Typing "0"
            // parses and is stored, because no lower bound is applied here.
            bool ok = false;
            const int count = text.toInt(&ok);
            if (ok)
                TransformRepeat = count;
        });
    }
    // The buttons get object names so that code elsewhere can reach them through findChild.
    auto* copy = Named(new QRadioButton(QStringLiteral("Copy"), page.Widget()), copyName);
    auto* move = Named(new QRadioButton(QStringLiteral("Move"), page.Widget()), moveName);
    page.Layout()->addWidget(copy);
    page.Layout()->addWidget(move);
    // The pair is wired only after both buttons are in the layout. It also checks one of them at
    // once from the current mode.
    CopyMovePair(*page.Widget(), copy, move);
}

} // namespace

void TfrmMain::CreateTransformPages()
{
    {
        QWidget* widget = Page(kMirrorPage);
        TPageColumn page(widget);
        // The axis choice is held only by the button group below; the drawing code receives its id
        // when a button is clicked.
        gprMirrorAxis = Named(new QGroupBox(QStringLiteral("Mirror axis"), widget), "gprMirrorAxis");
        auto* axisColumn = new QVBoxLayout(gprMirrorAxis);
        auto* axes = new QButtonGroup(gprMirrorAxis);
        int index = 0;
        // Ids follow this order: 0 is two points, 1 to 3 are the axes. sbtMirrorAllClick ignores
        // any id outside 1 to 3.
        for (const char* text : {"2 Points", "X Axis", "Y Axis", "XY Axis"}) {
            auto* item = new QRadioButton(QString::fromLatin1(text), gprMirrorAxis);
            axes->addButton(item, index++);
            axisColumn->addWidget(item);
        }
        // Two points is the default. With it checked, "All entities" does nothing until an axis is
        // chosen.
        axes->button(0)->setChecked(true);
        page.Layout()->addWidget(gprMirrorAxis);
        CopiesRows(page, "rbtMirrorCopy", "rbtMirrorMove", nullptr);
        sbtMirrorAll = page.Button("sbtMirrorAll", QStringLiteral("All entities"));
        // The checked id is read at click time, so the axis in force is whatever is checked when
        // the button is pressed.
        connect(sbtMirrorAll, &QToolButton::clicked, this, [this, axes] { sbtMirrorAllClick(axes->checkedId()); });
        connect(page.Button("sbtMirrorClose", QStringLiteral("Close")), &QToolButton::clicked, this,
                &TfrmMain::SpeedButton6Click);
    }
    {
        QWidget* widget = Page(kScalePage);
        TPageColumn page(widget);
        txtScaleX = page.Edit("lblScaleX", QStringLiteral("Scale factor:"), "txtScaleX", QStringLiteral("1"));
        txtScaleY = page.Edit("lblScaleY", QStringLiteral("Scale Y:"), "txtScaleY", QStringLiteral("1"));
        // The label fetched right after the Y field is kept so that it can be hidden and shown
        // together with that field.
        QLabel* lblScaleY = page.LastLabel();
        for (QLineEdit* field : {txtScaleX, txtScaleY})
            InstallKeyFilter(*field, SoloNumeriPos);
        // Uniform is the first choice: one factor, the Y field out of sight.
        txtScaleY->hide();
        lblScaleY->hide();
        rbtScaleUniform = Named(new QRadioButton(QStringLiteral("Uniform"), widget), "rbtScaleUniform");
        rbtScaleXy = Named(new QRadioButton(QStringLiteral("X / Y"), widget), "rbtScaleXy");
        auto* factors = new QButtonGroup(widget);
        factors->addButton(rbtScaleUniform);
        factors->addButton(rbtScaleXy);
        rbtScaleUniform->setChecked(true);
        page.Layout()->addWidget(rbtScaleUniform);
        page.Layout()->addWidget(rbtScaleXy);
        connect(rbtScaleUniform, &QAbstractButton::clicked, this, &TfrmMain::rbtScaleUniformClick);
        connect(rbtScaleXy, &QAbstractButton::clicked, this, &TfrmMain::rbtScaleXyClick);
        // A uniform factor is both factors.
        SendEventWhenTyped(txtScaleX, CADPRG_APPLY_SCALE, [this] {
            if (rbtScaleUniform->isChecked())
                txtScaleY->setText(txtScaleX->text());
        });
        SendEventWhenTyped(txtScaleY, CADPRG_APPLY_SCALE);
        // Unlike the mirror page, scaling has a copies field.
        CopiesRows(page, "rbtScaleCopy", "rbtScaleMove", "txtScaleRepeat");
        // Accepts the typed factors, as the other pages' Done buttons do.
        connect(page.Button("SpeedButton3", QStringLiteral("Done")), &QToolButton::clicked, this,
                &TfrmMain::sbtDoneClick);
        sbtScaleAll = page.Button("sbtScaleAll", QStringLiteral("All entities"));
        // The whole-drawing scale goes through ScaleAllFromPage, which checks the factors before
        // anything changes.
        connect(sbtScaleAll, &QToolButton::clicked, this, &TfrmMain::ScaleAllFromPage);
        connect(page.Button("sbtScaleClose", QStringLiteral("Close")), &QToolButton::clicked, this,
                &TfrmMain::SpeedButton6Click);
    }
    {
        TPageColumn page(Page(kRotatePage));
        QLineEdit* angle = page.Edit("lblRotateAngle", QStringLiteral("Angle:"), "txtRotateAngle", QStringLiteral("0"));
        // Enter in the angle accepts it.
        InstallKeyFilter(*angle, SoloNumeriEMenoEEnter);
        // The typed angle is passed to the running task as it is typed, while Enter, through the
        // connection below, accepts it.
        SendEventWhenTyped(angle, CADPRG_APPLY_ANGLE);
        // The key filter lets Enter through to the field, and returnPressed then turns it into an
        // accept for the running task.
        connect(angle, &QLineEdit::returnPressed, this, [this] { LocalPrg().SendUserEvent(CADPRG_ACCEPT); });
        CopiesRows(page, "rbtRotateCopy", "rbtRotateMove", "txtRotateRepeat");
        connect(page.Button("sbtRotateOk", QStringLiteral("Done")), &QToolButton::clicked, this,
                &TfrmMain::sbtDoneClick);
        connect(page.Button("sbtRotateClose", QStringLiteral("Close")), &QToolButton::clicked, this,
                &TfrmMain::SpeedButton6Click);
    }
    {
        TPageColumn page(Page(kTranslatePage));
        // Both offsets use the same filter and send the same event, so either field changing
        // updates the move.
        for (QLineEdit* field : {page.Edit("lblTransDx", QStringLiteral("dX:"), "txtTransDx", QStringLiteral("0")),
                                 page.Edit("lblTransDy", QStringLiteral("dY:"), "txtTransDy", QStringLiteral("0"))}) {
            InstallKeyFilter(*field, SoloNumeriEMeno);
            SendEventWhenTyped(field, CADPRG_APPLY_MOVE);
        }
        CopiesRows(page, "rbtTransCopy", "rbtTransMove", "txtTransRepeat");
        connect(page.Button("sbtTranslateOk", QStringLiteral("Done")), &QToolButton::clicked, this,
                &TfrmMain::sbtDoneClick);
        connect(page.Button("sbtTranslateClose", QStringLiteral("Close")), &QToolButton::clicked, this,
                &TfrmMain::SpeedButton6Click);
    }
}

void TfrmMain::ScaleAllFromPage()
{
    // One parse of X serves both factors in uniform mode.
    const std::optional<float> sx = ParseFieldNumber(txtScaleX->text().toStdString());
    // With uniform checked, the hidden Y text is ignored even if it differs from X.
    const std::optional<float> sy =
        rbtScaleUniform->isChecked() ? sx : ParseFieldNumber(txtScaleY->text().toStdString());
    // A factor of 0 would flatten the whole drawing beyond recall.
    if (!sx || !sy || *sx <= 0 || *sy <= 0) {
        Messaggio(QStringLiteral("The scale factors must be numbers above 0."));
        return;
    }
    // On an empty drawing GetExtension fails and the overflow check is skipped.
    TRect2D extent{};
    // The current box is transformed by the requested factors and must stay finite. For example, a
    // very large factor can push a corner past the float range to infinity, and such a scale is
    // refused.
    if (LocalCad().GetExtension(extent) && !IsFiniteBox2D(TransformBox2D(extent, MakeScale2D(*sx, *sy)))) {
        Messaggio(QStringLiteral("The drawing scaled so would lie beyond the coordinates a drawing can hold."));
        return;
    }
    // Only factors that are both positive and keep the box finite reach the scale, which first
    // stops all running operations.
    sbtScaleAllClick(*sx, *sy);
}
