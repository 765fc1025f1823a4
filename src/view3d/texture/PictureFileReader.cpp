/*
 * Maps file extensions to image-reader format names through a process-wide map seeded with bmp,
 * falling back to GetGraphicClassForExtension for unknown ones. ReadPictureFile takes the format
 * from that map and opens the file. It checks a BMP's data and any declared size before decoding,
 * then returns the picture or the error and reason.
 */
#include "view3d/texture/PictureFileReader.h"

#include <map>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "cad/canvas/BmpPicture.h"
#include "view3d/utility/PictureRegisteredFormats.h"

namespace {

// One leading dot is dropped and the rest lowercased: ".BMP" becomes "bmp".
std::string ExtensionKey(std::string extension)
{
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    return QString::fromStdString(extension).toLower().toStdString();
}

std::map<std::string, std::string>& Registry()
{
    static std::map<std::string, std::string> formats{{"bmp", "bmp"}};
    return formats;
}

} // namespace

void RegisterPictureExtension(const std::string& extension, const std::string& format)
{
    // A later registration for the same key replaces the earlier one.
    Registry()[ExtensionKey(extension)] = format;
}

std::string PictureFormatForFile(const std::string& fileName)
{
    // suffix() is what follows the last dot, so "a.tar.PNG" looks up "png"; a name with no dot
    // looks up an empty key.
    const std::string extension = ExtensionKey(QFileInfo(QString::fromStdString(fileName)).suffix().toStdString());
    const auto found = Registry().find(extension);
    if (found != Registry().end())
        return found->second;
    return GetGraphicClassForExtension(extension);
}

TPictureReadResult ReadPictureFile(const std::string& fileName)
{
    const auto failure = [&](const std::string& reason) {
        return TPictureReadResult{{}, "Could not open file: " + fileName, reason};
    };
    const QString name = QString::fromStdString(fileName);
    const std::string format = PictureFormatForFile(fileName);
    if (format.empty())
        return failure("no picture format reads its extension");
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString().toStdString());
    // A BMP is known by its content, whatever the extension says.
    const QByteArray head = file.peek(64);
    const std::string shortfall = BmpPixelDataShortfall(std::string_view(head.constData(), std::size_t(head.size())),
                                                        std::uint64_t(file.size()));
    QImageReader reader(&file, QByteArray::fromStdString(format));
    // A format that cannot tell its size before it decodes is held by the
    // image library's own allocation limit.
    const QSize declared = reader.size();
    if (declared.isValid() && std::int64_t(declared.width()) * declared.height() > kMaxPicturePixels)
        return failure("declared size " + std::to_string(declared.width()) + " x " +
                       std::to_string(declared.height()) + " is over the limit");
    // Checked after the size, so an over-limit size is the reason given when both apply.
    if (!shortfall.empty())
        return failure(shortfall);
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return failure(reader.errorString().toStdString());
    return {picture, {}, {}};
}
