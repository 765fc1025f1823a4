// The tracing page of the main window: Preview traces the loaded picture into
// the drawing over its grey copy, a tracer that is missing or fails is
// reported as what went wrong and adds nothing, Accept keeps the result and
// Cancel drops it.

#include <gtest/gtest.h>

#include <vector>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProgressBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "app/Language.h"
#include "app/ui/ApplicationMessageBox.h"
#include "app/ui/controls/RealSpinEdit.h"
#include "app/ui/frmMain.h"
#include "cad/base/Settings.h"
#include "cad/drawing/CADCmp2D.h"
#include "cad/geometry/Geometry2D.h"
#include "cad/model/GraphicObject.h"
#include "cad/shapes/Bitmap2D.h"
#include "cad/shapes/Polyline2D.h"
#include "import/LoadedFile.h"
#include "import/MonoRaster.h"
#include "platform/ProgramFolder.h"
#include "support/ImageTestSupport.h"
#include "support/ViewportTestSupport.h"

namespace {

// Tallies of the two shape kinds the tests look for; any other object in the drawing adds to
// neither count.
struct TContents {
    int Bitmaps = 0;
    int Polylines = 0;
};

// Walks every object of the drawing through its iterator and sorts each one by a dynamic cast, so
// a bitmap counts as a bitmap and a polyline as a polyline.
TContents Contents(TCADCmp2D& drawing)
{
    TContents contents;
    auto objects = drawing.ObjectsIterator();
    for (TGraphicObject* object = objects->First(); object; object = objects->Next()) {
        contents.Bitmaps += dynamic_cast<TBitmap2D*>(object) ? 1 : 0;
        contents.Polylines += dynamic_cast<TPolyline2D*>(object) ? 1 : 0;
    }
    return contents;
}

// A loaded picture of 80 x 60 pixels shown 40 x 30 mm at (10, 20): a ring
// and a bar; its black-and-white copy as the thresholding left it.
class VectTracePage : public testing::Test {
protected:
    // Each test starts with the tracing page shown and a picture already loaded, and every message
    // box is caught instead of waiting for a click.
    void SetUp() override
    {
        ASSERT_TRUE(Temp.isValid());
        // The hook keeps each box's text for the checks and answers OK, so a test never blocks on
        // a dialog. The previous hook is kept so that TearDown can put it back.
        PreviousBoxHook = SetMessageBoxHook([this](const QString& text, const QString&, int) {
            Boxes.push_back(text);
            return kIdOk;
        });
        // The program folder is the one that holds the built tracer; tests that need a missing or
        // failing tracer point it elsewhere.
        SetProgramFolder(QStringLiteral(KESTRO_PROGRAM_DIR));
        TempDir = (Temp.path() + QLatin1Char('/')).toStdString();
        QImage mono = MakeMonoRaster(QSize(80, 60));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                // Squared distance from (25, 30): a pixel with d from 100 to 324 lies between
                // radius 10 and 18, which makes the ring. The bar covers x 55..69 and y 10..49. A
                // value of 0 is ink and 255 is background.
                const int d = (x - 25) * (x - 25) + (y - 30) * (y - 30);
                mono.scanLine(y)[x] = (d >= 100 && d <= 324) || (x >= 55 && x < 70 && y >= 10 && y < 50) ? 0 : 255;
            }
        LoadedFile.SourceRaster = mono.convertToFormat(QImage::Format_RGB32);
        LoadedFile.MonoRaster = mono;
        LoadedFile.IsBmpLoaded = true;
        LoadedFile.RasterPixelWidth = 80;
        LoadedFile.RasterPixelHeight = 60;
        // 80 pixels over 40 mm and 60 pixels over 30 mm give 0.5 mm per pixel both ways.
        LoadedFile.RasterWorldWidth = 40.0f;
        LoadedFile.RasterWorldHeight = 30.0f;
        LoadedFile.RasterOriginX = 10.0f;
        LoadedFile.RasterOriginY = 20.0f;
        // Pages 0, 1 and 2 are made visible and page 2, the tracing page, is made active.
        Frm.VisPagine({0, 1, 2});
        Frm.SetActivePage(2);
    }

    // Undoes every global that SetUp or a test changed (box hook, program folder, TempDir,
    // LoadedFile), so the next test starts from the defaults.
    void TearDown() override
    {
        SetMessageBoxHook(PreviousBoxHook);
        SetProgramFolder({});
        TempDir = SavedTempDir;
        LoadedFile = TLoadedFile();
    }

    QTemporaryDir Temp;
    TfrmMain Frm;
    std::vector<QString> Boxes;

private:
    TMessageBoxHook PreviousBoxHook;
    // Initialised when the fixture is built, which is before SetUp overwrites TempDir, so it holds
    // the value to restore.
    std::string SavedTempDir = TempDir;
};

TEST_F(VectTracePage, PreviewTracesOverTheGreyPictureAndAcceptKeepsIt)
{
    // The page's default options, checked before anything is changed.
    EXPECT_EQ(Frm.sedError_threshold->Value(), TFixed4::FromInt(2));
    EXPECT_EQ(Frm.sedFilter_iterations->value(), 4);
    EXPECT_EQ(Frm.sedCorner_threshold->value(), 90);
    EXPECT_FALSE(Frm.chkCenterLine->isChecked());
    // Accept stays disabled until a Preview has run.
    EXPECT_FALSE(Frm.sbtVectDone->isEnabled());

    Frm.sbtPreviewVect->click();
    EXPECT_TRUE(Boxes.empty());
    // The ring's two outlines and the bar's, beside the picture.
    TContents contents = Contents(Frm.LocalCad());
    EXPECT_EQ(contents.Bitmaps, 1);
    EXPECT_EQ(contents.Polylines, 3);
    // Preview turns palette entry 0 of the black-and-white copy into light grey, so the picture
    // shows faintly under the traced lines.
    EXPECT_EQ(LoadedFile.MonoRaster.color(0), qRgb(200, 200, 200));
    EXPECT_TRUE(Frm.sbtVectDone->isEnabled());
    EXPECT_TRUE(Frm.ProgressBar1->isHidden());
    // After the run the progress bar is hidden again and the status line is back to the page's own
    // text.
    EXPECT_EQ(Frm.StatusText(), PageTexts[2]);

    TRect2D box;
    ASSERT_TRUE(Frm.LocalCad().GetExtension(box));
    // The view frames the area where the picture sits, so that the saved image shows the lines
    // over it.
    auto view = viewtest::MakeView(400, 300, MakeRect2D(8, 18, 52, 52), 1.0f);
    view->SetCADCmp2D(&Frm.LocalCad());
    view->SetBackGroundColor(clWhite);
    view->Repaint();
    EXPECT_TRUE(imagetest::SaveTestImage(view->WindowImage(), "import/trace-preview.png"));

    // Centre lines: a second Preview replaces the first result.
    Frm.chkCenterLine->setChecked(true);
    // The centre-line mode gives one line for the ring and one for the bar. Getting 2 polylines,
    // not 3 + 2, shows that the earlier outlines were removed.
    Frm.sbtPreviewVect->click();
    contents = Contents(Frm.LocalCad());
    EXPECT_EQ(contents.Bitmaps, 1);
    EXPECT_EQ(contents.Polylines, 2);
    view->Repaint();
    EXPECT_TRUE(imagetest::SaveTestImage(view->WindowImage(), "import/trace-centre-preview.png"));

    // Accept closes the pages and leaves the traced lines in the drawing.
    Frm.sbtVectDone->click();
    EXPECT_FALSE(Frm.PagesVisible());
    EXPECT_EQ(Contents(Frm.LocalCad()).Polylines, 2);
}

TEST_F(VectTracePage, MissingTracerIsReportedAndCancelDropsTheResult)
{
    // The empty folder holds no tracer to run.
    QTemporaryDir empty;
    SetProgramFolder(empty.path());
    Frm.sbtPreviewVect->click();
    ASSERT_EQ(Boxes.size(), 1u);
    // The message is "KOVRA DLL " followed by language string 453, and it may go on with more
    // text.
    EXPECT_TRUE(Boxes[0].startsWith(QStringLiteral("KOVRA DLL ") + GetLangString(453)));
    TContents contents = Contents(Frm.LocalCad());
    EXPECT_EQ(contents.Bitmaps, 1);
    EXPECT_EQ(contents.Polylines, 0);
    // Accept becomes available all the same, as after any run.
    EXPECT_TRUE(Frm.sbtVectDone->isEnabled());

    SetProgramFolder(QStringLiteral(KESTRO_PROGRAM_DIR));
    Frm.sbtPreviewVect->click();
    EXPECT_EQ(Contents(Frm.LocalCad()).Polylines, 3);
    // Cancel takes the traced lines out again and closes the pages. The picture remains.
    Frm.sbtCancelVect->click();
    contents = Contents(Frm.LocalCad());
    EXPECT_EQ(contents.Polylines, 0);
    EXPECT_FALSE(Frm.PagesVisible());

    // An error threshold of 0 is taken as 10.
    Frm.VisPagine({0, 1, 2});
    // The minimum is lowered first so that the spin edit will take 0 at all.
    Frm.sedError_threshold->SetMinValue(TFixed4());
    Frm.sedError_threshold->SetValue(TFixed4());
    Frm.sbtPreviewVect->click();
    // The run writes the substituted value back into the field.
    EXPECT_EQ(Frm.sedError_threshold->Value(), TFixed4::FromInt(10));
}

TEST_F(VectTracePage, EachFailureOfTheTracerIsNamedAndAddsNothing)
{
    struct TCase {
        const char* Name;
        // The tracer's shell lines; $8 is its result file.
        const char* Script;
        int Message;
        // What the tracer or the system said, which comes with the message.
        const char* Said;
    };
    // Each script is run in place of the tracer. It fails with a message and exit code 3, kills
    // itself with SIGSEGV, sleeps until Esc stops it, puts a directory where the result file
    // should be, or writes a DXF fragment that ends inside the entities section.
    const TCase cases[] = {
        {"error", "echo 'kovra: bad picture' >&2; exit 3", 465, "kovra: bad picture"},
        {"crash", "kill -SEGV $$", 466, ""},
        {"Esc", "exec sleep 30", 467, ""},
        {"unreadable result", "mkdir \"$8\"", 468, "directory"},
        {"cut result", "printf '0\\nSECTION\\n2\\nENTITIES\\n0\\nPOINT\\n8\\n0\\n10\\n1\\n20\\n1\\n' > \"$8\"", 469, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        QFile tracer(folder.filePath(QStringLiteral("kovra")));
        ASSERT_TRUE(tracer.open(QIODevice::WriteOnly));
        // The shebang line makes the file run as a shell script.
        tracer.write(QByteArray("#!/bin/sh\n") + c.Script + "\n");
        tracer.close();
        // The owner-execute bit is needed for the folder's tracer to be started at all.
        tracer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetProgramFolder(folder.path());
        Boxes.clear();
        // Esc while the tracer runs stops it.
        if (c.Message == 467)
            QTimer::singleShot(300, &Frm, [this] {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(&Frm, &esc);
            });
        Frm.sbtPreviewVect->click();
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_TRUE(Boxes[0].startsWith(GetLangString(c.Message))) << Boxes[0].toStdString();
        // An empty Said matches any text, because every string contains the empty string.
        EXPECT_TRUE(Boxes[0].contains(QString::fromLatin1(c.Said))) << Boxes[0].toStdString();
        EXPECT_EQ(Contents(Frm.LocalCad()).Polylines, 0);
        // Only the picture is left in the drawing; no partial result was added.
        EXPECT_EQ(Frm.LocalCad().ObjectsCount(), 1);
    }
}

} // namespace
