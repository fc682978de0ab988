/*
 * Builds minimal GIF and JPEG headers that carry a given size, from integer lists passed to Bytes.
 */
#include "PictureBytes.h"

#include "TestSupport.h"

namespace orvtest {

QByteArray Gif(int width, int height)
{
    // GIF stores the width and then the height, low byte first: 300 × 200 gives 0x2C 0x01 0xC8
    // 0x00.
    return QByteArray("GIF89a") + Bytes({width & 0xFF, width >> 8, height & 0xFF, height >> 8, 0xF7, 0, 0});
}

QByteArray ExifJpeg(int width, int height)
{
    const QByteArray exif = Bytes({0xFF, 0xE1, 0x00, 0x08}) + QByteArray("Exif\0\0", 6);
    // The JPEG frame stores the height before the width, each high byte first.
    const QByteArray frame = Bytes({0xFF, 0xC0, 0x00, 0x0B, 8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0});
    return Bytes({0xFF, 0xD8}) + exif + frame + Bytes({0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0, 0x12, 0xFF, 0xD9});
}

} // namespace orvtest
