#pragma once

// The bytes of small picture files, written as the tests need them: only the headers the
// program measures a picture by.

#include <QByteArray>

namespace orvtest {

// A GIF header of `width` × `height` pixels: the logical screen only.
QByteArray Gif(int width, int height);

// An Exif JPEG without a JFIF marker: the frame header follows the Exif segment.
QByteArray ExifJpeg(int width, int height);

} // namespace orvtest
