#include "core/PictureFiles.h"

#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/LittleEndian.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"

#include <algorithm>
#include <optional>

namespace orv {

namespace {

// A dimension read from the file, or nothing when it does not fit the 16-bit field.
std::optional<qint16> Dimension(int value)
{
    if (value < 0 || value > 32767)
        return std::nullopt;
    return static_cast<qint16>(value);
}

bool IsFrameHeader(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length behind them.
bool IsStandalone(int marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

QString LastComponent(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// The bytes GifSizeOfBytes reads: the signature and the logical screen size.
constexpr qint64 kGifHeaderLength = 10;

// Bytes of a JPEG held in memory for its walk: `length` bytes from the offset `start`.
struct HeldBytes
{
    const unsigned char *data = nullptr;
    qint64 start = 0;
    qint64 length = 0;

    bool Holds(qint64 index) const { return static_cast<quint64>(index - start) < static_cast<quint64>(length); }
};

// The bytes a JPEG walk reads: bytes in memory, held whole, or a file read a window at a time,
// so that a walk over a file of a gigabyte holds one window. Around(index) holds the byte at
// `index` and those that follow it in the window; nothing when it cannot be read.
class ByteArrayBytes
{
public:
    explicit ByteArrayBytes(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    HeldBytes Around(qint64 /*index*/) const
    {
        return {reinterpret_cast<const unsigned char *>(m_bytes.constData()), 0, m_bytes.size()};
    }

private:
    const QByteArray &m_bytes;
};

class FileBytes
{
public:
    explicit FileBytes(FilePartReader &file)
        : m_file(file)
    {
    }
    // Each read is a system call, so none is of a few bytes. A walk that goes on where the
    // window ends (from the start of the file, through a run of fill bytes, over short
    // segments) reads a large window. One that jumps past it, over a long segment, reads a
    // small one where it lands, on a marker and a length: a file of a gigabyte of long
    // segments is not read through a large window at a time. Landing not far past a small
    // window (segments of a few kilobytes) counts as going on: a call costs about as much as
    // copying a few kilobytes, so the bytes a large window holds for nothing cost less than a
    // call for each segment. Nothing is held where the file can no longer be read (shortened
    // or failing meanwhile).
    HeldBytes Around(qint64 index)
    {
        const qint64 skipped = index - (m_start + m_window.size());
        const bool onward = skipped == 0 || (m_small && skipped > 0 && skipped < kNear);
        m_small = !onward;
        m_start = index;
        m_window = m_file.Read(index, onward ? kWindow : kJump);
        return {reinterpret_cast<const unsigned char *>(m_window.constData()), m_start, m_window.size()};
    }

private:
    // Segments are at most 64 KB long: the markers of most files lie in the first window.
    static constexpr qint64 kWindow = 64 * 1024;
    // A page: reading less costs as much.
    static constexpr qint64 kJump = 4 * 1024;
    // How far past a small window's end a walk still goes on through the file.
    static constexpr qint64 kNear = 16 * 1024;
    FilePartReader &m_file;
    QByteArray m_window;
    qint64 m_start = 0;
    bool m_small = false;   // m_window was read small, where a jump landed
};

// The byte at `index`, once `held` holds what `bytes` holds around it; 0 when it cannot be read.
template<class Bytes>
int HoldAround(Bytes &bytes, HeldBytes &held, qint64 index)
{
    held = bytes.Around(index);
    return held.Holds(index) ? held.data[index - held.start] : 0;
}

// The size from the first frame header, found by walking the segments of `size` bytes from the
// start-of-image marker by their lengths; FileSize is `size`.
template<class Bytes>
PictureInfo JpegSizeOf(Bytes &bytes, qint64 size)
{
    PictureInfo info;
    info.FileSize = static_cast<float>(size);
    // What is held is kept here, apart from its source, so that the walk over a run of short
    // segments reads it as fast as bytes in memory.
    HeldBytes held;
    // 0 for a byte that cannot be read: the walk then finds no marker there and ends without a
    // size. Small, so that it is inlined: the byte of a short segment is one comparison away.
    const auto at = [&](qint64 index) -> int {
        return held.Holds(index) ? held.data[index - held.start] : HoldAround(bytes, held, index);
    };
    if (size < 2 || at(0) != 0xFF || at(1) != 0xD8)
        return info;
    qint64 pos = 2;
    while (pos < size) {
        int marker = 0;
        int length = -1;
        const qint64 offset = pos - held.start;
        if (held.Holds(pos) && held.length - offset >= 4 && held.data[offset] == 0xFF && held.data[offset + 1] != 0xFF) {
            // The usual head, held whole: FF, the marker and (unless the marker stands alone)
            // the length, without a test for each byte.
            marker = held.data[offset + 1];
            length = held.data[offset + 2] << 8 | held.data[offset + 3];
            pos += 2;
        } else {
            if (at(pos++) != 0xFF)
                return info;    // the segments are broken: no marker where one should be
            // Fill bytes in front of a marker, a run skipped in what is held, a window at a time.
            while (pos < size && at(pos) == 0xFF) {
                const qint64 stop = std::min(size, held.start + held.length);
                while (pos < stop && held.data[pos - held.start] == 0xFF)
                    ++pos;
            }
            if (pos >= size)
                return info;
            marker = at(pos++);
        }
        if (IsStandalone(marker))
            continue;
        // The picture data follows the scan header and the image ends at EOI: no frame header
        // comes after either.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || pos + 2 > size)
            return info;
        if (length < 0) {
            // Each byte read in its turn: a window read for the second would not hold the first.
            const int high = at(pos);
            length = high << 8 | at(pos + 1);
        }
        if (length < 2)
            return info;
        if (IsFrameHeader(marker)) {
            // length (2 bytes), sample precision, height (2 bytes), width (2 bytes)
            if (length < 7 || pos + 7 > size)
                return info;
            // In their turn, as the length.
            const int heightHigh = at(pos + 3);
            const auto height = Dimension(heightHigh << 8 | at(pos + 4));
            const int widthHigh = at(pos + 5);
            const auto width = Dimension(widthHigh << 8 | at(pos + 6));
            if (height && width) {
                info.Height = *height;
                info.Width = *width;
            }
            return info;
        }
        pos += length;
    }
    return info;
}

QString PictureElement(QString &path, const QString &folder, PictureInfo (*measure)(const QString &))
{
    ReplaceChar(path, QStringLiteral("\\"), QStringLiteral("/"));
    const QString name = LastComponent(path);
    return ImgElement(path, name, measure(folder + name));
}

} // namespace

PictureInfo GifSizeOfBytes(const QByteArray &bytes, bool *ok)
{
    PictureInfo info;
    info.FileSize = static_cast<float>(bytes.size());
    bool complete = false;
    if (bytes.size() >= 8) {
        if (const auto width = Dimension(LittleEndianUInt16At(bytes, 6))) {
            info.Width = *width;
            if (bytes.size() >= 10) {
                if (const auto height = Dimension(LittleEndianUInt16At(bytes, 8))) {
                    info.Height = *height;
                    complete = true;
                }
            }
        }
    }
    if (ok)
        *ok = complete;
    return info;
}

PictureInfo GetGifSize(const QString &path)
{
    // The size stands in the header: the rest of the file is never read.
    FilePartReader file(path);
    bool ok = false;
    PictureInfo info;
    if (file.IsOpen()) {
        info = GifSizeOfBytes(file.Read(0, kGifHeaderLength), &ok);
        info.FileSize = static_cast<float>(file.Size());
    }
    if (!ok)
        ShowError(QStringLiteral("Błąd odczytu pliku ") + path);
    return info;
}

PictureInfo JpegSizeOfBytes(const QByteArray &bytes)
{
    ByteArrayBytes source(bytes);
    return JpegSizeOf(source, bytes.size());
}

PictureInfo GetJpegSize(const QString &path)
{
    FilePartReader file(path);
    if (!file.IsOpen())
        return PictureInfo();
    FileBytes source(file);
    return JpegSizeOf(source, file.Size());
}

PictureInfo PictureInfoOf(const QString &path)
{
    const QString extension = GetFileExt(path).toLower();
    if (extension == QLatin1String("jpg"))
        return GetJpegSize(path);
    if (extension == QLatin1String("gif"))
        return GetGifSize(path);
    return PictureInfo{};
}

QString ImgElement(const QString &path, const QString &fileName, const PictureInfo &info)
{
    // A size that could not be read is left out: WIDTH=0 would hide the picture in the page.
    const QString size = info.Width > 0 && info.Height > 0
        ? QStringLiteral(" WIDTH=") + NumToStr(info.Width) + QStringLiteral(" HEIGHT=") + NumToStr(info.Height)
        : QString();
    // A file's name may hold a double quote, which must not end the value it stands in, and an
    // "&", which must not begin a reference.
    return QStringLiteral("<IMG SRC=") + QuotedNameValue(path) + size + QStringLiteral(" ALT=")
        + QuotedNameValue(fileName + QLatin1Char(' ') + FormatFileSize(info.FileSize)) + QLatin1Char('>');
}

QString InsertGifImage(QString &path, const QString &folder)
{
    return PictureElement(path, folder, &GetGifSize);
}

QString InsertJpegImage(QString &path, const QString &folder)
{
    return PictureElement(path, folder, &GetJpegSize);
}

QString InsertLinkToFile(QString &path, const QString & /*folder*/)
{
    ReplaceChar(path, QStringLiteral("\\"), QStringLiteral("/"));
    return QStringLiteral("<A HREF=") + QuotedNameValue(path) + QLatin1Char('>');
}

} // namespace orv
