/*
 * Holds a font description in a fixed record (height, weight, style flags and a fixed-size face
 * name) and turns it into a QFont for a canvas's painter. While a canvas with a painter is
 * attached, each change of height, and each Assign, is selected into that painter at once. The
 * painter's own font is saved when attaching and restored on detaching or destruction.
 */
#include "cad/fonts/ExtendedFont.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "cad/canvas/DecorativeCanvas.h"

namespace {

// A negative height is a character height in pixels; ToQFont reads the sign.
constexpr std::int32_t DefaultGuiFontHeight = -11;
constexpr std::int32_t NormalWeight = 400;

bool IsPlaceholderFace(const std::string& face)
{
    // These faces, and an empty name, take the system's general font.
    return face.empty() || face == "Small Font" || face == "Small Fonts";
}

} // namespace

TExtendedFont::TExtendedFont()
{
    LogFont.Height = DefaultGuiFontHeight;
    LogFont.Weight = NormalWeight;
    SetFaceName("Small Font");
}

TExtendedFont::~TExtendedFont()
{
    SetCanvas(nullptr);
}

void TExtendedFont::SetHeight(std::int32_t height)
{
    LogFont.Height = height;
    SelectIntoCanvas();
}

void TExtendedFont::Assign(const TExtendedFont& other)
{
    if (&other == this)
        return;
    LogFont = other.LogFont;
    SelectIntoCanvas();
}

void TExtendedFont::SetCanvas(TDecorativeCanvas* canvas)
{
    // The previous painter gets its own font back before the switch, so a font never leaves an old
    // painter changed.
    if (SelectedPainter)
        SelectedPainter->setFont(PainterOwnFont);
    SelectedPainter = nullptr;
    CanvasValue = canvas;
    if (CanvasValue && CanvasValue->GetPainter()) {
        SelectedPainter = CanvasValue->GetPainter();
        PainterOwnFont = SelectedPainter->font();
        SelectIntoCanvas();
    }
}

void TExtendedFont::SelectIntoCanvas() const
{
    if (SelectedPainter)
        SelectedPainter->setFont(ToQFont());
}

void TExtendedFont::SetFaceName(const std::string& face)
{
    LogFont.FaceName.fill('\0');
    // At most size - 1 characters are copied, so the name always ends in a zero; longer names are
    // cut.
    const std::size_t length = std::min(face.size(), LogFont.FaceName.size() - 1);
    std::memcpy(LogFont.FaceName.data(), face.data(), length);
}

std::string TExtendedFont::FaceName() const
{
    const char* begin = LogFont.FaceName.data();
    // Reads up to the first zero, or the whole array when there is none.
    const char* end = std::find(begin, begin + LogFont.FaceName.size(), '\0');
    return std::string(begin, end);
}

QFont TExtendedFont::ToQFont() const
{
    const std::string face = FaceName();
    QFont font = IsPlaceholderFace(face) ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                         : QFont(QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size())));
    // Positive weights are clamped to 1..1000 and passed on as a QFont::Weight; 0 or below means
    // normal.
    if (LogFont.Weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(LogFont.Weight, 1, 1000)));
    else
        font.setWeight(QFont::Normal);
    font.setItalic(LogFont.Italic != 0);
    font.setUnderline(LogFont.Underline != 0);
    font.setStrikeOut(LogFont.StrikeOut != 0);

    if (LogFont.Height < 0) {
        // A stored height of INT_MIN has no negation in an int.
        font.setPixelSize(static_cast<int>(std::min<long long>(-static_cast<long long>(LogFont.Height), INT_MAX)));
    } else if (LogFont.Height > 0) {
        // A positive height is the whole cell (ascent + descent): shrink the
        // character size until the cell fits.
        const int cell = LogFont.Height;
        font.setPixelSize(cell);
        const int measured = QFontMetrics(font).height();
        // Example: a cell of 20 measured at 24 gives 20 * 20 / 24 = 16 pixels. The product is
        // taken in long long so large cells cannot overflow an int.
        if (measured > cell)
            font.setPixelSize(std::max(1, static_cast<int>(static_cast<long long>(cell) * cell / measured)));
    }
    return font;
}
