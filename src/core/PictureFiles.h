#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace orv {

// The pixel size of a picture file and the file's length. A size that was not read is 0;
// FileSize is 0 when the file could not be read at all.
struct PictureInfo
{
    qint16 Width = 0;
    qint16 Height = 0;
    float FileSize = 0;
};

// The logical screen size of a GIF header (bytes 7-10, little-endian); the signature is not
// checked. Only the header is read, and the file's length taken from the file system. A file that cannot be read, is too short for the header, or has a dimension that
// does not fit 16 bits shows "Błąd odczytu pliku " and the path; what was not read stays 0.
PictureInfo GetGifSize(const QString &path);
// The same without the message; ok (when given) tells whether everything was read.
PictureInfo GifSizeOfBytes(const QByteArray &bytes, bool *ok = nullptr);

// The size of the first frame header of a JPEG file, found by walking its segments from the
// start-of-image marker by their lengths. A file that is not JPEG, or that ends or breaks
// before a frame header, gives 0 x 0; nothing is ever shown. The file is read in windows, up to
// the frame header: 64 KB where the walk goes on through the file (from its start, through fill
// bytes, over short segments), 4 KB where it jumps far over a long segment and lands on a marker
// and its length. A picture whose frame header stands near its start costs the same however large
// the file, and no read is of less than 4 KB but at the file's end.
PictureInfo GetJpegSize(const QString &path);
PictureInfo JpegSizeOfBytes(const QByteArray &bytes);

// The picture record of a picture file chosen by its extension, compared without case: "jpg" is
// read as JPEG (GetJpegSize), "gif" as GIF (GetGifSize), any other gives zeros and reads nothing.
PictureInfo PictureInfoOf(const QString &path);

// The IMG element for a picture: SRC the path as given, WIDTH and HEIGHT unquoted (left out
// when the size was not read), ALT the file name, a blank and the file size text. SRC and ALT
// are quoted, an "&" and a double quote of the name written as &amp; and &quot;
// (QuotedNameValue), so that a browser reads the name.
QString ImgElement(const QString &path, const QString &fileName, const PictureInfo &info);

// The IMG elements of a GIF or JPEG file chosen for the document: `path` is the path to write
// (its "\" become "/", in the caller's variable too), `folder` the folder that holds the file,
// ending in a separator; the file measured is that folder and the last component of the path.
QString InsertGifImage(QString &path, const QString &folder);
QString InsertJpegImage(QString &path, const QString &folder);

// The opening A element of a link to the file, its path quoted as QuotedNameValue writes it;
// callers close it with "</A>".
QString InsertLinkToFile(QString &path, const QString &folder);

// The fields of the embed dialog as the user left them.
struct EmbedFields
{
    QString Source;
    QString Width;
    QString Height;
    QString Border;
    QString Align;
    bool AutoStart = false;
    bool Loop = false;
};

} // namespace orv
