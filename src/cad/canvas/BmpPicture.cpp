/*
 * Decodes BMP images through Qt's image reader, and checks a BMP header against the size of its
 * file before any decoding, so that a small file cannot declare a huge picture. DecodeBmpPicture
 * fills indexed pictures with 0 before reading, so the pixels that run-length data skips are
 * defined. BmpPixelDataShortfall reads only the file header and the core or info header. It
 * compares the pixel data the header asks for with the bytes that follow the pixel offset.
 */
#include "cad/canvas/BmpPicture.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdlib>

namespace {

// The 14-byte file header is followed either by a 12-byte core header or by an info header of at
// least 40 bytes; the compression field then holds one of these four codes.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t CoreHeaderSize = 12;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::uint32_t Uncompressed = 0;
constexpr std::uint32_t RunLength8 = 1;
constexpr std::uint32_t RunLength4 = 2;
constexpr std::uint32_t BitFields = 3;

// Reads count bytes starting at `at`, lowest byte first, so the bytes 0x28 0x00 0x00 0x00 give 40.
// The caller must keep at + count within bytes.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

} // namespace

QImage DecodeBmpPicture(const QByteArray& bmp)
{
    // QBuffer works on a non-const QByteArray, so the reader gets a copy of the input.
    QByteArray bytes = bmp;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    // Qt decodes run-length pictures, like every 4- and 8-bit one, to 8-bit
    // indices, and writes only the pixels the data codes. Given an image of
    // the size and format it would make, it decodes into that one, so the
    // skipped pixels keep the 0 they are filled with here.
    QImage image;
    if (reader.imageFormat() == QImage::Format_Indexed8) {
        image = QImage(reader.size(), QImage::Format_Indexed8);
        image.fill(0);
    }
    // A failed read returns a null image even when a filled one was prepared, so callers see
    // either null or the decoded picture.
    if (!reader.read(&image))
        return QImage();
    return image;
}

std::string BmpPixelDataShortfall(std::string_view head, std::uint64_t fileSize)
{
    // Too short to reach the header size field, or lacking the BM signature: not judged here, left
    // to the decoder.
    if (head.size() < FileHeaderSize + 4 || head.substr(0, 2) != "BM")
        return {};
    // The second header's size tells the layouts apart: 12 means the core header with 16-bit
    // fields, 40 or more an info header with 32-bit fields. Any other size below 40 is left to the
    // decoder.
    const std::uint32_t headerSize = LittleEndian(head, FileHeaderSize, 4);
    const bool core = headerSize == CoreHeaderSize;
    if ((!core && headerSize < InfoHeaderSize) || head.size() < FileHeaderSize + (core ? CoreHeaderSize : InfoHeaderSize))
        return {};
    const std::size_t at = FileHeaderSize;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = Uncompressed;
    if (core) {
        width = LittleEndian(head, at + 4, 2);
        height = LittleEndian(head, at + 6, 2);
        bitsPerPixel = LittleEndian(head, at + 10, 2);
    } else {
        // A negative width counts as 0, which makes the pixel count and the row size 0 and so
        // never reports a shortfall.
        const auto signedWidth = static_cast<std::int32_t>(LittleEndian(head, at + 4, 4));
        width = signedWidth < 0 ? 0 : static_cast<std::uint64_t>(signedWidth);
        // A negative height stores the rows top-down.
        height = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(LittleEndian(head, at + 8, 4))));
        bitsPerPixel = LittleEndian(head, at + 14, 2);
        compression = LittleEndian(head, at + 16, 4);
    }
    const std::uint32_t pixelOffset = LittleEndian(head, 10, 4);
    // The pixel data runs from the offset to the end of the file; an offset at or past the end
    // leaves 0 bytes.
    const std::uint64_t data = pixelOffset < fileSize ? fileSize - pixelOffset : 0;
    const std::uint64_t pixels = width * height;
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (compression == RunLength8 || compression == RunLength4) {
        // Example: 1000 bytes of run-length data pass up to 256000 pixels, so a 1000 x 1000
        // picture is refused. Compressions other than these four codes are not checked.
        if (pixels > data * MaxRunLengthPixelsPerByte)
            return "a picture of " + size + " pixels cannot be filled from " + std::to_string(data) +
                   " bytes of run-length data";
    } else if (compression == Uncompressed || compression == BitFields) {
        // Rows are padded to whole 4-byte words: a width of 10 at 24 bits gives (240 + 31) / 32 *
        // 4 = 32 bytes a row.
        const std::uint64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        if (rowBytes * height > data)
            return "a picture of " + size + " pixels needs " + std::to_string(rowBytes * height) +
                   " bytes of pixel data, the file holds " + std::to_string(data);
    }
    return {};
}
