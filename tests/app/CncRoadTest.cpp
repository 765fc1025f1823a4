// The CNC road as a user walks it, through the main window's own buttons,
// keys and clicks: a plate with an island is opened and placed, contoured,
// pocketed around its island and drilled; the NC file is saved under the
// post's extension and opened again in the NC page. And drawings other
// programs wrote: one contoured outside with a tool as wide as its channel,
// others pocketed where their outlines touch, cross or are finely divided.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ProgramTestFolder.h"
#include "app/Language.h"
#include "cam/chains/Chains.h"
#include "cam/nc/NcJob.h"
#include "cam/simulation/NcSimulation.h"
#include "cam/nc/NcWords.h"
#include "cam/nc/PostSettings.h"
#include "cam/toolpath/ElementDistance.h"
#include "cam/toolpath/Toolpaths.h"
#include "cam/ui/frmTool.h"
#include "import/ui/SaveDialog.h"
#include "RoadSupport.h"

namespace {

// A 60 x 40 plate of lines, a round island of radius 6 in its middle, and
// two holes beside it.
constexpr char kPlate[] = "0\nSECTION\n2\nENTITIES\n"
                          "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n60\n21\n0\n"
                          "0\nLINE\n8\n0\n10\n60\n20\n0\n11\n60\n21\n40\n"
                          "0\nLINE\n8\n0\n10\n60\n20\n40\n11\n0\n21\n40\n"
                          "0\nLINE\n8\n0\n10\n0\n20\n40\n11\n0\n21\n0\n"
                          "0\nCIRCLE\n8\n0\n10\n30\n20\n20\n40\n6\n"
                          "0\nCIRCLE\n8\n0\n10\n75\n20\n10\n40\n1.5\n"
                          "0\nCIRCLE\n8\n0\n10\n75\n20\n30\n40\n1.5\n"
                          "0\nENDSEC\n0\nEOF\n";

// The X and Y words of the program's feed moves.
struct TCut {
    double X;
    double Y;
};

std::vector<TCut> FeedMoves(const QByteArray& program)
{
    std::vector<TCut> cuts;
    TCut at{0, 0};
    for (const QByteArray& line : program.split('\n')) {
        bool moved = false;
        for (const QByteArray& word : line.trimmed().split(' ')) {
            if (word.startsWith('X'))
                at.X = word.mid(1).toDouble(), moved = true;
            if (word.startsWith('Y'))
                at.Y = word.mid(1).toDouble(), moved = true;
        }
        if (moved && (line.startsWith("G1") || line.startsWith("G2") || line.startsWith("G3")))
            cuts.push_back(at);
    }
    return cuts;
}

class CncRoad : public ProgramTestFolder {
protected:
    void TearDown() override
    {
        SetSaveDialogHook(PreviousDialog);
        ChainList = TChainList();
        MachiningType = TMachiningType::Contour;
        NcJobValues = TNcJobValues();
        NcModal = TNcModalMemory();
        NcJobState = TNcJobState();
        NcSimulation = TNcSimulation();
        ProgramTestFolder::TearDown();
    }

    // Open and save dialogs answer as the user: the file to open, or the
    // name the dialog proposes accepted as it is.
    void AnswerDialogs()
    {
        PreviousDialog = SetSaveDialogHook([this](TSaveDialog& dialog) {
            Dialogs.push_back(dialog.Filter);
            if (dialog.ForOpening)
                dialog.FileName = ToOpen;
            return true;
        });
    }

    // From the CNC button to the chain pick of a pocket; returns the name of
    // the NC file as New proposed it.
    QString ToPocketPick(TfrmMain& frm)
    {
        frm.sbtCnc->click();
        frm.sbtNewNc->click();
        const QString ncFile = QString::fromStdString(NcJobValues.NcFileName);
        frm.sbtNextB1->click();
        frm.rdbPocket->click();
        frm.sbtNextB2->click();
        return ncFile;
    }
    // A tool of the diameter chosen in the tool dialog, a pocket 1 deep, the
    // step over when given, and Calculate; then no message box, the window's
    // picture under the name given, and the feed moves of the program
    // written to ncFile.
    void CalculatePocketCuts(TfrmMain& frm, const QString& diameter, const QString& stepOver, const char* picture,
                             const QString& ncFile, std::vector<TCut>& cuts)
    {
        QTimer::singleShot(0, [diameter] {
            frmTool->txtDiametro->setText(diameter);
            frmTool->btnOk->click();
        });
        frm.sbtToolSelect->click();
        frm.sbtNextB3->click();
        TypeInto(frm.txtPocZDepthTot, QStringLiteral("-1"));
        if (!stepOver.isEmpty())
            TypeInto(frm.txtPocStepOverPer, stepOver);
        frm.sbtPocCalculate->click();
        ASSERT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
        SaveRoadPicture(frm, picture);
        QFile saved(ncFile);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        cuts = FeedMoves(saved.readAll());
    }
    // The program started with its NC files kept in the test's folder and
    // the settings given, and the file opened through File > Open and
    // placed with Done.
    TfrmMain& StartAndOpen(const QString& file, const QByteArray& settings = QByteArray())
    {
        WriteSettings("[Default]\nNcDir=" + Path(QString()).toUtf8() + "\n" + settings);
        AnswerDialogs();
        TfrmMain& frm = Start();
        frm.resize(1000, 700);
        frm.show();
        QApplication::processEvents();
        ToOpen = file;
        frm.sbtOpen->click();
        frm.sbtOpenDone->click();
        return frm;
    }

    // A dot of one of the icons' actions, read with the chain tolerance
    // given: a circle about the centre, of the radius and segments given.
    struct TDot {
        QString Icon;
        QByteArray ChainTol;
        TVect Centre;
        double Radius;
        std::size_t Segments;
    };
    // The dot picked and pocketed with the tool and step over given, as
    // CalculatePocketCuts does: how near its centre the tool passes.
    void PocketADot(const TDot& dot, const QString& diameter, const QString& stepOver, const char* picture,
                    double& nearest)
    {
        TfrmMain& frm = StartAndOpen(QStringLiteral("/usr/share/icons/Adwaita/scalable/actions/") + dot.Icon,
                                     "ChainTol=" + dot.ChainTol + "\n");
        ASSERT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
        const double margin = 1.5 * dot.Radius;
        frm.VistaGrafica->Core2D().ZoomWindow(MakeRect2D(dot.Centre.X - margin, dot.Centre.Y - margin,
                                                         dot.Centre.X + margin, dot.Centre.Y + margin));
        const QString ncFile = ToPocketPick(frm);
        frm.sbtChain->click();
        ClickWorld(frm, dot.Centre.X + dot.Radius, dot.Centre.Y);
        ASSERT_EQ(ChainList.Chains.size(), 1u) << "the dot";
        ASSERT_EQ(ChainList.Chains[0].size(), dot.Segments);
        std::vector<TCut> cuts;
        ASSERT_NO_FATAL_FAILURE(CalculatePocketCuts(frm, diameter, stepOver, picture, ncFile, cuts));
        nearest = 1e9;
        for (const TCut& cut : cuts)
            nearest = std::min(nearest, std::hypot(cut.X - dot.Centre.X, cut.Y - dot.Centre.Y));
    }

    QString ToOpen;
    QStringList Dialogs;
    TSaveDialogHook PreviousDialog;
};

} // namespace

TEST_F(CncRoad, ContourPocketWithAnIslandAndDrillingToAFileOpenedAgain)
{
    WriteFile(QStringLiteral("plate.dxf"), kPlate);
    TfrmMain& frm = StartAndOpen(Path(QStringLiteral("plate.dxf")));
    ASSERT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
    const std::map<std::string, int> opened = ObjectKinds(frm.LocalCad());
    EXPECT_EQ(opened, (std::map<std::string, int>{{"TLine2D", 4}, {"TCerchio2D", 3}}));
    ExpectSoundDrawing(frm.LocalCad());
    frm.VistaGrafica->Core2D().ZoomWindow(MakeRect2D(-10, -10, 90, 50));

    // The NC file: New accepts the proposed name.
    frm.sbtCnc->click();
    frm.sbtNewNc->click();
    const QString ncFile = QString::fromStdString(NcJobValues.NcFileName);
    EXPECT_EQ(QFileInfo(ncFile).suffix(), QString::fromStdString(PostSettings.FileExtension));
    EXPECT_EQ(QFileInfo(ncFile).absolutePath(), QFileInfo(Path(QString())).absolutePath());
    frm.sbtNextB1->click();

    // The contour outside the plate, 2 deep.
    frm.rdbContour->click();
    frm.sbtNextB2->click();
    frm.sbtChain->click();
    ClickWorld(frm, 30, 0);
    ASSERT_EQ(ChainList.Chains.size(), 1u);
    frm.cboCCDir->setCurrentIndex(1);
    frm.sbtNextB3->click();
    ASSERT_EQ(frm.ActivePage(), 43);
    TypeInto(frm.txtConZDepthTot, QStringLiteral("-2"));
    TypeInto(frm.txtConIncPassZ, QStringLiteral("2"));
    frm.sbtConCalculate->click();
    ASSERT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
    EXPECT_EQ(frm.ActivePage(), 46);
    SaveRoadPicture(frm, "cnc-nc-page-contour.png");

    // The pocket of the plate around its island: back to the operation page.
    Answer = kIdNo;  // the NC page's Prev offers to take the contour back
    frm.sbtPrevB5->click();
    frm.sbtPrevB4C->click();
    frm.sbtPrevB3->click();
    frm.rdbPocket->click();
    frm.sbtNextB2->click();
    frm.sbtChain->click();
    ClickWorld(frm, 36, 20);
    ASSERT_EQ(ChainList.Chains.size(), 2u) << "the plate and its island";
    frm.sbtNextB3->click();
    ASSERT_EQ(frm.ActivePage(), 45);
    TypeInto(frm.txtPocZDepthTot, QStringLiteral("-1"));
    frm.sbtPocCalculate->click();
    EXPECT_EQ(frm.ActivePage(), 46);

    // Two holes picked by their circles, drilled 3 deep.
    frm.sbtPrevB5->click();
    frm.sbtPrevB4P->click();
    frm.sbtPrevB3->click();
    frm.rdbDrill->click();
    frm.sbtNextB2->click();
    for (const double y : {10.0, 30.0}) {
        frm.sbtChainPt->click();
        ClickWorld(frm, 76.5, y);
    }
    ASSERT_EQ(ChainList.DrillPoints.size(), 2u);
    frm.sbtNextB3->click();
    ASSERT_EQ(frm.ActivePage(), 44);
    TypeInto(frm.txtDriZDepthTot, QStringLiteral("-3"));
    SaveRoadPicture(frm, "cnc-drill-page.png");
    frm.sbtDriCalculate->click();
    ASSERT_EQ(Boxes.size(), 2u) << "only the two questions of Prev";
    SaveRoadPicture(frm, "cnc-nc-page.png");

    // The saved program: the contour outside the plate by the tool's
    // radius, the pocket between the plate and the island, the two holes.
    QFile saved(ncFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray program = saved.readAll();
    EXPECT_EQ(program.count("\n"), program.count("\r\n"));
    const double radius = QString::fromStdString(NcJobValues.ToolDiameter).toDouble() / 2.0;
    ASSERT_GT(radius, 0.0);
    int outside = 0;
    int between = 0;
    for (const TCut& cut : FeedMoves(program)) {
        const bool onContour = cut.X < -radius + 1e-3 || cut.X > 60 + radius - 1e-3 || cut.Y < -radius + 1e-3 ||
                               cut.Y > 40 + radius - 1e-3;
        const bool inPocket = cut.X >= radius - 1e-3 && cut.X <= 60 - radius + 1e-3 && cut.Y >= radius - 1e-3 &&
                              cut.Y <= 40 - radius + 1e-3 && std::hypot(cut.X - 30, cut.Y - 20) >= 6 + radius - 1e-3;
        const bool aHole = std::abs(cut.X - 75) < 1e-3 && (std::abs(cut.Y - 10) < 1e-3 || std::abs(cut.Y - 30) < 1e-3);
        EXPECT_TRUE(onContour || inPocket || aHole) << cut.X << " " << cut.Y;
        outside += onContour ? 1 : 0;
        between += inPocket ? 1 : 0;
    }
    EXPECT_GE(outside, 4);
    EXPECT_GT(between, 10);
    EXPECT_TRUE(program.contains("X75.000 Y10.000")) << program.toStdString();
    EXPECT_TRUE(program.contains("X75.000 Y30.000"));
    EXPECT_TRUE(program.contains("Z-3.000"));

    // Opened again from the first CNC page, which lists the post's files.
    Dialogs.clear();
    frm.sbtCnc->click();
    ToOpen = ncFile;
    frm.sbtAppendNc->click();
    ASSERT_EQ(Dialogs.size(), 1);
    EXPECT_TRUE(Dialogs[0].endsWith(QStringLiteral("|*.") + QFileInfo(ncFile).suffix())) << Dialogs[0].toStdString();
    EXPECT_EQ(frm.ActivePage(), 46);
    QByteArray shown = frm.ricIso->toPlainText().toUtf8();
    EXPECT_EQ(shown + "\n", QByteArray(program).replace("\r\n", "\n"));

    // The drawing is the plate as opened.
    EXPECT_EQ(ObjectKinds(frm.LocalCad()), opened);
    ExpectSoundDrawing(frm.LocalCad());
}

// A drawing another program wrote, read in place: a square whose outline
// winds in along a channel 10 wide, contoured outside with a tool of that
// width. The offsets of the channel's two sides coincide; the tool goes
// round the square and round the corners where the channel turns.
TEST_F(CncRoad, ContourOutsideAnOutlineWithAChannelAsWideAsTheTool)
{
    TfrmMain& frm = StartAndOpen(QStringLiteral("/usr/share/openscad/testdata/dxf/polygon-concave-hole.dxf"));
    ASSERT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
    frm.VistaGrafica->Core2D().ZoomWindow(MakeRect2D(-20, -20, 120, 120));

    frm.sbtCnc->click();
    frm.sbtNewNc->click();
    const QString ncFile = QString::fromStdString(NcJobValues.NcFileName);
    frm.sbtNextB1->click();
    frm.rdbContour->click();
    frm.sbtNextB2->click();
    frm.sbtChain->click();
    ClickWorld(frm, 50, 100);
    ASSERT_EQ(ChainList.Chains.size(), 1u);
    ASSERT_EQ(ChainList.Chains.front().size(), 14u);
    frm.cboCCDir->setCurrentIndex(1);
    // A tool 10 across, chosen in the tool dialog.
    QTimer::singleShot(0, [] {
        frmTool->txtDiametro->setText(QStringLiteral("10"));
        frmTool->btnOk->click();
    });
    frm.sbtToolSelect->click();
    ASSERT_EQ(frm.txtCCoffset->text(), QStringLiteral("5.000"));
    frm.sbtNextB3->click();
    TypeInto(frm.txtConZDepthTot, QStringLiteral("-1"));
    TypeInto(frm.txtConIncPassZ, QStringLiteral("1"));
    frm.sbtConCalculate->click();
    ASSERT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
    SaveRoadPicture(frm, "cnc-channel-as-wide-as-the-tool.png");

    QFile saved(ncFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::vector<TCut> cuts = FeedMoves(saved.readAll());
    const TChain& part = ChainList.Chains.front();
    int roundTheSquare = 0;
    for (const TCut& cut : cuts) {
        double nearest = 1e9;
        for (const TChainElement& e : part)
            nearest = std::min(nearest, DistanceToElement({cut.X, cut.Y}, e));
        EXPECT_GT(nearest, 5 - 1e-3) << cut.X << " " << cut.Y;
        roundTheSquare += cut.X < -4.999 || cut.X > 104.999 || cut.Y < -4.999 || cut.Y > 104.999 ? 1 : 0;
    }
    EXPECT_GE(roundTheSquare, 4) << "the outer loop";
}


// Two triangles of the drawing program's part library that touch at one
// corner, both picked for a pocket: each is an outline of its own, neither
// an island of the other, and the tool clears both.
TEST_F(CncRoad, PocketTwoOutlinesThatTouchAtACorner)
{
    TfrmMain& frm = StartAndOpen(QStringLiteral("/usr/share/librecad/library/plan/air_water/wt11.dxf"));
    // The triangles' fill is a hatch, which the drawing leaves out and says so.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes.front().Text.contains(QStringLiteral("HATCH")));
    Boxes.clear();
    frm.VistaGrafica->Core2D().ZoomWindow(MakeRect2D(-2, -2, 12, 8));

    const QString ncFile = ToPocketPick(frm);
    for (const double x : {0.0, 10.0}) {
        frm.sbtChain->click();
        ClickWorld(frm, x, 2.0);
    }
    ASSERT_EQ(ChainList.Chains.size(), 2u);
    std::vector<TCut> cuts;
    ASSERT_NO_FATAL_FAILURE(CalculatePocketCuts(frm, QStringLiteral("0.5"), QString(),
                                                "cnc-pocket-outlines-touching-at-a-corner.png", ncFile, cuts));
    int left = 0;
    int right = 0;
    for (const TCut& cut : cuts) {
        double nearest = 1e9;
        for (const TChain& chain : ChainList.Chains)
            for (const TChainElement& e : chain)
                nearest = std::min(nearest, DistanceToElement({cut.X, cut.Y}, e));
        EXPECT_GT(nearest, 0.25 - 1e-3) << cut.X << " " << cut.Y;
        left += cut.X < 5.0 ? 1 : 0;
        right += cut.X > 5.0 ? 1 : 0;
    }
    EXPECT_GT(left, 4) << "the left triangle is cleared";
    EXPECT_GT(right, 4) << "the right triangle is cleared";
}

// An icon of the system's icon theme, a card with a chip, drawn as two
// finely divided outlines: the pocket between them runs the tool along
// every side of both at the tool's radius. Its corners leave stubs too
// short to cut away, which the ring walks must pass.
TEST_F(CncRoad, PocketRoundAnIslandFollowsEverySideOfAFinelyDividedIcon)
{
    TfrmMain& frm = StartAndOpen(QStringLiteral("/usr/share/icons/Adwaita/scalable/devices/auth-smartcard-symbolic.svg"));
    ASSERT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
    frm.VistaGrafica->Core2D().ZoomWindow(MakeRect2D(0, -17, 16, 1));

    const QString ncFile = ToPocketPick(frm);
    frm.sbtChain->click();
    ClickWorld(frm, 2.0, -8.0);
    if (ChainList.Chains.size() < 2) {
        frm.sbtChain->click();
        ClickWorld(frm, 5.015625, -5.5);
    }
    ASSERT_EQ(ChainList.Chains.size(), 2u) << "the card and its chip";
    std::vector<TCut> cuts;
    ASSERT_NO_FATAL_FAILURE(CalculatePocketCuts(frm, QStringLiteral("0.5"), QString(),
                                                "cnc-pocket-round-the-chip-of-a-card-icon.png", ncFile, cuts));
    ASSERT_GT(cuts.size(), 100u);
    const TChain& card = ChainList.Chains[0].size() > ChainList.Chains[1].size() ? ChainList.Chains[0] : ChainList.Chains[1];
    const TChain& chip = &card == &ChainList.Chains[0] ? ChainList.Chains[1] : ChainList.Chains[0];
    const double radius = 0.25;
    const auto inPocket = [&](TVect p) { return PointInChain(card, p) && !PointInChain(chip, p); };
    // The cuts as straight moves between their end points; an arc of the
    // tool's radius strays from its chord by under a fifth of it.
    const auto nearestCut = [&](TVect p) {
        double nearest = 1e9;
        for (std::size_t k = 1; k < cuts.size(); ++k)
            nearest = std::min(nearest, DistanceToElement(p, MakeElement({cuts[k - 1].X, cuts[k - 1].Y},
                                                                          {cuts[k].X, cuts[k].Y})));
        return nearest;
    };
    int sides = 0;
    for (const TChain* outline : {&card, &chip}) {
        for (const TChainElement& e : *outline) {
            const double length = ElementLength(e);
            if (length < 4 * radius)
                continue;
            const TVect middle{(e.X1 + e.X2) / 2, (e.Y1 + e.Y2) / 2};
            const TVect normal{-(e.Y2 - e.Y1) / length * radius, (e.X2 - e.X1) / length * radius};
            TVect along{middle.X + normal.X, middle.Y + normal.Y};
            if (!inPocket(along))
                along = {middle.X - normal.X, middle.Y - normal.Y};
            ++sides;
            EXPECT_LT(nearestCut(along), 0.01) << "the tool passes the side at " << middle.X << " " << middle.Y;
        }
    }
    EXPECT_GT(sides, 8);
}

// An icon's dot: a circle of radius 2 drawn as four curves, read as 108
// segments where the chain tolerance is 0.001. A tool of 0.16 at a step
// over of 40 % puts a ring at 2 less a float's rounding, where the offsets
// of the segments cross in a tiny disc and their cutting did not settle:
// the pocket was refused.
TEST_F(CncRoad, PocketACircleWhoseLastRingMeetsItsCentre)
{
    double nearest = 0.0;
    ASSERT_NO_FATAL_FAILURE(PocketADot({QStringLiteral("view-more-horizontal-symbolic.svg"), "0.001", {2.0, -8.0078}, 2.0,
                                        108},
                                       QStringLiteral("0.16"), QStringLiteral("40"), "cnc-pocket-dot-of-an-icon.png",
                                       nearest));
    // The tool passes within its radius of the centre.
    EXPECT_LT(nearest, 0.08);
}

// A dot of radius 7 drawn as four curves, taken in as 624 segments, and a
// step over that brings the last ring within 1e-4 of its centre, where the
// offset of every segment crosses hundreds of others. The pocket was
// refused after more than a minute.
TEST_F(CncRoad, PocketALargeDotWhoseLastRingRunsRoundItsCentre)
{
    double nearest = 0.0;
    ASSERT_NO_FATAL_FAILURE(PocketADot({QStringLiteral("media-record-symbolic.svg"), "0.0001", {8.0, -8.0}, 7.0, 624},
                                       QStringLiteral("0.7"), QStringLiteral("49.9985"), "cnc-pocket-large-dot.png",
                                       nearest));
    // The tool passes within its radius of the centre, but for SystemTol.
    EXPECT_LT(nearest, 0.3502);
}

// The icon of an unread mail: a frame with a flap drawn across its inner
// outline. Both inner outlines are islands of the frame; the flap's offset
// runs inside the other island, which is no pocket left uncut.
TEST_F(CncRoad, PocketAFrameWhoseIslandsCrossEachOther)
{
    TfrmMain& frm = StartAndOpen(QStringLiteral("/usr/share/icons/Adwaita/scalable/status/mail-unread-symbolic.svg"));
    ASSERT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
    frm.VistaGrafica->Core2D().ZoomWindow(MakeRect2D(-1, -15, 17, -1));

    const QString ncFile = ToPocketPick(frm);
    for (const TVect at : {TVect{0.0, -8.0}, TVect{2.0, -8.0}, TVect{4.029, -6.555}}) {
        frm.sbtChain->click();
        ClickWorld(frm, at.X, at.Y);
    }
    ASSERT_EQ(ChainList.Chains.size(), 3u) << "the frame's two outlines and the flap";
    std::vector<TCut> cuts;
    ASSERT_NO_FATAL_FAILURE(CalculatePocketCuts(frm, QStringLiteral("0.32"), QString(),
                                                "cnc-pocket-frame-with-crossing-islands.png", ncFile, cuts));
    int inFrame = 0;
    for (const TCut& cut : cuts) {
        // The frame between the outer outline (0..16 by 2..14) and the inner one (2..14 by 4..12).
        const bool frame = cut.X > 0 && cut.X < 16 && cut.Y > -14 && cut.Y < -2 &&
                           (cut.X < 2 || cut.X > 14 || cut.Y < -12 || cut.Y > -4);
        inFrame += frame ? 1 : 0;
    }
    EXPECT_GT(inFrame, 20);
}

// Three circles of a transformer's symbol that overlap each other, all
// picked for a pocket: the first starts outside the other two and became
// an outline, the other two start inside it and became neither outlines
// nor islands. The program cut the first as if the others were not there
// and left them uncut without a word; the calculation now says it could
// not be done and writes no program.
TEST_F(CncRoad, PocketCirclesThatOverlapIsRefusedWithTheCalculationsMessage)
{
    TfrmMain& frm = StartAndOpen(QStringLiteral("/usr/share/librecad/library/elektro/power-iso/3wt-1.dxf"));
    ASSERT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
    frm.VistaGrafica->Core2D().ZoomWindow(MakeRect2D(-7, -6, 7, 7));

    const QString ncFile = ToPocketPick(frm);
    for (const TVect at : {TVect{-2.117, 4.117}, TVect{2.0, -3.994}, TVect{-2.0, -3.994}}) {
        frm.sbtChain->click();
        ClickWorld(frm, at.X, at.Y);
    }
    ASSERT_EQ(ChainList.Chains.size(), 3u) << "the three circles";
    QTimer::singleShot(0, [] {
        frmTool->txtDiametro->setText(QStringLiteral("1"));
        frmTool->btnOk->click();
    });
    frm.sbtToolSelect->click();
    frm.sbtNextB3->click();
    TypeInto(frm.txtPocZDepthTot, QStringLiteral("-1"));
    frm.sbtPocCalculate->click();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes.front().Text.startsWith(GetLangString(720))) << Boxes.front().Text.toStdString();
    SaveRoadPicture(frm, "cnc-pocket-overlapping-circles-refused.png");
    EXPECT_FALSE(QFile::exists(ncFile));
}
