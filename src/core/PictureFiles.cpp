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

int ByteAt(const QByteArray &bytes, qsizetype index)
{
    return static_cast<unsigned char>(bytes.at(index));
}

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

// The bytes a JPEG walk reads by position: of bytes in memory, or of a file read a window at a
// time, so that a walk over a file of a gigabyte holds one window. SkipFill(from, end) is the
// first position from `from` (below `end`) whose byte is no fill byte (0xFF), else `end`.
class ByteArrayBytes
{
public:
    explicit ByteArrayBytes(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    int At(qint64 index) { return ByteAt(m_bytes, static_cast<qsizetype>(index)); }
    qint64 SkipFill(qint64 from, qint64 end)
    {
        while (from < end && ByteAt(m_bytes, static_cast<qsizetype>(from)) == 0xFF)
            ++from;
        return from;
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
    // 0 for a byte that could no longer be read (the file shortened or failing meanwhile): the
    // walk then finds no marker there and ends without a size.
    int At(qint64 index)
    {
        if (!Holds(index) && !Load(index))
            return 0;
        return static_cast<unsigned char>(m_window.at(static_cast<qsizetype>(index - m_start)));
    }
    // A byte that cannot be read ends the run as At reads it: as no fill byte.
    qint64 SkipFill(qint64 from, qint64 end)
    {
        while (from < end) {
            if (!Holds(from) && !Load(from))
                return from;
            const char *data = m_window.constData();
            const qint64 stop = std::min(end, m_start + m_window.size());
            while (from < stop && data[from - m_start] == '\xFF')
                ++from;
            if (from < stop)
                return from;
        }
        return from;
    }

private:
    bool Holds(qint64 index) const { return index >= m_start && index < m_start + m_window.size(); }

    // Each read is a system call, so none is of a few bytes. A walk that goes on where the
    // window ends (from the start of the file, through a run of fill bytes, over short
    // segments) reads a large window. One that jumps past it, over a long segment, reads a
    // small one there: it lands on a marker and a length, and a file of a gigabyte of long
    // segments is not read through a large window at a time.
    bool Load(qint64 index)
    {
        const bool onward = index == m_start + m_window.size();
        m_start = index;
        m_window = m_file.Read(index, onward ? kWindow : kJump);
        return !m_window.isEmpty();
    }

    // Segments are at most 64 KB long: the markers of most files lie in the first window.
    static constexpr qint64 kWindow = 64 * 1024;
    // A page: reading less costs as much.
    static constexpr qint64 kJump = 4 * 1024;
    FilePartReader &m_file;
    QByteArray m_window;
    qint64 m_start = 0;
};

// The size from the first frame header, found by walking the segments of `size` bytes from the
// start-of-image marker by their lengths; FileSize is `size`.
template<class Bytes>
PictureInfo JpegSizeOf(Bytes &bytes, qint64 size)
{
    PictureInfo info;
    info.FileSize = static_cast<float>(size);
    if (size < 2 || bytes.At(0) != 0xFF || bytes.At(1) != 0xD8)
        return info;
    qint64 pos = 2;
    while (pos < size) {
        if (bytes.At(pos) != 0xFF)
            return info;    // the segments are broken: no marker where one should be
        pos = bytes.SkipFill(pos, size);   // fill bytes in front of a marker
        if (pos >= size)
            return info;
        const int marker = bytes.At(pos++);
        if (IsStandalone(marker))
            continue;
        // The picture data follows the scan header and the image ends at EOI: no frame header
        // comes after either.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || pos + 2 > size)
            return info;
        const int length = bytes.At(pos) << 8 | bytes.At(pos + 1);
        if (length < 2)
            return info;
        if (IsFrameHeader(marker)) {
            // length (2 bytes), sample precision, height (2 bytes), width (2 bytes)
            if (length < 7 || pos + 7 > size)
                return info;
            const auto height = Dimension(bytes.At(pos + 3) << 8 | bytes.At(pos + 4));
            const auto width = Dimension(bytes.At(pos + 5) << 8 | bytes.At(pos + 6));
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
