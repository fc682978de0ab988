#include "core/PictureFiles.h"

#include "core/AnsiText.h"

#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace orv;

namespace {

using orvtest::Bytes;

// A segment: FF, the marker, the big-endian length (counting itself) and the body.
QByteArray Segment(int marker, const QByteArray &body)
{
    const int length = static_cast<int>(body.size()) + 2;
    return Bytes({0xFF, marker, length >> 8, length & 0xFF}) + body;
}

// A frame header body: precision 8, height, width, one component.
QByteArray FrameBody(int width, int height)
{
    return Bytes({8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0});
}

QByteArray Jfif()
{
    return Segment(0xE0, QByteArray("JFIF\0", 5) + Bytes({1, 1, 0, 0, 1, 0, 1, 0, 0}));
}

QByteArray Jpeg(const QByteArray &segments)
{
    return Bytes({0xFF, 0xD8}) + segments + Segment(0xDA, Bytes({1, 1, 0, 0, 0x3F, 0}))
        + Bytes({0xC0, 0xC1, 0x12, 0x34, 0xFF, 0xD9});
}

QByteArray Gif(const char *signature, int width, int height)
{
    return QByteArray(signature) + Bytes({width & 0xFF, width >> 8, height & 0xFF, height >> 8, 0xF7, 0, 0});
}

// The bytes the process has read from files so far (its reads' rchar).
qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// `jpeg` grown to `length` bytes by comment segments (each of at most 64 KB, as segments are),
// and by fill bytes where fewer than a segment's four are missing: the walk goes on at `length`.
QByteArray PaddedTo(QByteArray jpeg, qint64 length)
{
    for (qint64 gap = length - jpeg.size(); gap > 0; gap = length - jpeg.size()) {
        if (gap < 4) {
            jpeg.append(QByteArray(gap, '\xFF'));
            break;
        }
        qint64 take = std::min<qint64>(gap, 65535 + 2);
        if (gap - take > 0 && gap - take < 4)
            take = gap - 4;
        jpeg += Segment(0xFE, QByteArray(take - 4, 'c'));
    }
    return jpeg;
}

// The most memory the process has held so far.
long PeakMemoryKilobytes()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(PictureFiles, GifSizeIsTheLogicalScreenOfTheHeader)
{
    const orvtest::TempFolder folder;
    const struct { const char *name; QByteArray bytes; int width; int height; } cases[] = {
        {"a87.gif", Gif("GIF87a", 320, 240), 320, 240},
        {"a89.gif", Gif("GIF89a", 1, 65), 1, 65},
        {"big.gif", Gif("GIF89a", 32767, 513), 32767, 513},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(folder.Write(QString::fromLatin1(c.name), c.bytes));
        const PictureInfo info = GetGifSize(folder.File(QString::fromLatin1(c.name)));
        EXPECT_EQ(info.Width, c.width);
        EXPECT_EQ(info.Height, c.height);
        EXPECT_EQ(info.FileSize, static_cast<float>(c.bytes.size()));
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST(PictureFiles, UnreadableGifShowsTheReadErrorAndKeepsWhatWasNotReadAtZero)
{
    const orvtest::TempFolder folder;
    const struct { const char *name; QByteArray bytes; bool write; int width; int height; } cases[] = {
        {"missing.gif", {}, false, 0, 0},
        {"short.gif", Gif("GIF89a", 320, 240).left(9), true, 320, 0},
        {"tiny.gif", QByteArray("GIF"), true, 0, 0},
        {"wide.gif", Gif("GIF89a", 40000, 10), true, 0, 0},
        {"tall.gif", Gif("GIF89a", 10, 40000), true, 10, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        const QString path = folder.File(QString::fromLatin1(c.name));
        if (c.write) {
            ASSERT_TRUE(folder.Write(QString::fromLatin1(c.name), c.bytes));
        }
        const PictureInfo info = GetGifSize(path);
        EXPECT_EQ(info.Width, c.width);
        EXPECT_EQ(info.Height, c.height);
        EXPECT_EQ(info.FileSize, static_cast<float>(c.bytes.size()));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Błąd odczytu pliku ") + path});
    }
    EXPECT_FALSE(QDir(folder.Path()).exists(QStringLiteral("missing.gif")));
}

TEST(PictureFiles, JpegSizeComesFromTheFirstFrameHeaderFoundByWalkingTheSegments)
{
    // An EXIF segment whose data hold bytes C0..CF and a DHT (C4) segment must not be taken for
    // the frame header; sizes above 2000 are as good as any other.
    const QByteArray exif = Segment(0xE1, QByteArray("Exif\0\0", 6) + Bytes({0xC0, 0, 0x11, 0, 0x10, 0, 0x20, 0xC2, 1, 2, 3, 4}));
    const QByteArray dht = Segment(0xC4, Bytes({0, 0, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const QByteArray quant = Segment(0xDB, QByteArray(65, '\x01'));
    const struct { const char *name; QByteArray bytes; int width; int height; } cases[] = {
        {"baseline", Jpeg(Jfif() + quant + Segment(0xC0, FrameBody(640, 480))), 640, 480},
        {"app0 and exif first", Jpeg(Jfif() + exif + quant + Segment(0xC0, FrameBody(3000, 2000))), 3000, 2000},
        {"exif without app0", Jpeg(exif + dht + Segment(0xC0, FrameBody(17, 9))), 17, 9},
        {"progressive", Jpeg(Jfif() + dht + Segment(0xC2, FrameBody(800, 600))), 800, 600},
        {"lossless", Jpeg(Segment(0xC3, FrameBody(5, 6))), 5, 6},
        {"arithmetic, after DAC", Jpeg(Segment(0xCC, Bytes({0, 0x10})) + Segment(0xC9, FrameBody(31, 32))), 31, 32},
        {"fill bytes before a marker", Bytes({0xFF, 0xD8, 0xFF, 0xFF}) + Segment(0xC0, FrameBody(7, 8)), 7, 8},
        {"restart markers stand alone", Bytes({0xFF, 0xD8, 0xFF, 0xD0}) + Segment(0xC1, FrameBody(70, 80)), 70, 80},
        // A dimension of 0 is read as the frame header states it (its IMG then gets no size),
        // whatever stands before it.
        {"a width of 0 behind fill bytes", Bytes({0xFF, 0xD8}) + QByteArray(4464, '\xFF') + Segment(0xC2, FrameBody(0, 198)), 0, 198},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PictureInfo info = JpegSizeOfBytes(c.bytes);
        EXPECT_EQ(info.Width, c.width);
        EXPECT_EQ(info.Height, c.height);
        EXPECT_EQ(info.FileSize, static_cast<float>(c.bytes.size()));
    }
}

const char TextWithFrameBytes[] = "JFIF\0 plain text with \xC0\x00\x11\x08\x01\xE0\x02\x80";

TEST(PictureFiles, JpegWithoutAReadableFrameHeaderGivesZeroSize)
{
    const QByteArray whole = Jpeg(Jfif() + Segment(0xC0, FrameBody(640, 480)));
    const qsizetype frameAt = whole.indexOf(Bytes({0xFF, 0xC0}));
    const struct { const char *name; QByteArray bytes; } cases[] = {
        {"not a JPEG", Gif("GIF89a", 640, 480)},
        {"text", QByteArray(TextWithFrameBytes, sizeof TextWithFrameBytes - 1)},
        {"empty", QByteArray()},
        {"start marker only", Bytes({0xFF, 0xD8})},
        {"cut inside the APP0 length", whole.left(5)},
        {"cut inside APP0", whole.left(12)},
        {"cut inside the height", whole.left(frameAt + 6)},
        {"cut inside the width", whole.left(frameAt + 8)},
        {"segment longer than the file", Bytes({0xFF, 0xD8}) + Bytes({0xFF, 0xE0, 0x7F, 0xFF, 0})},
        {"frame header after the scan", Jpeg(Jfif()) + Segment(0xC0, FrameBody(1, 1))},
        {"broken segment chain", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0x12}) + Segment(0xC0, FrameBody(9, 9))},
        {"length below two", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 1}) + Segment(0xC0, FrameBody(9, 9))},
        {"width beyond 16 bits", Jpeg(Segment(0xC0, FrameBody(40000, 30)))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PictureInfo info = JpegSizeOfBytes(c.bytes);
        EXPECT_EQ(info.Width, 0);
        EXPECT_EQ(info.Height, 0);
        EXPECT_EQ(info.FileSize, static_cast<float>(c.bytes.size()));
    }
}

TEST(PictureFiles, JpegFilesAreMeasuredWithoutAnyMessage)
{
    const orvtest::TempFolder folder;
    const QByteArray jpeg = Jpeg(Jfif() + Segment(0xC0, FrameBody(640, 480)));
    ASSERT_TRUE(folder.Write(QStringLiteral("a.jpg"), jpeg));
    ASSERT_TRUE(folder.Write(QStringLiteral("cut.jpg"), jpeg.left(20)));
    ASSERT_TRUE(folder.Write(QStringLiteral("b.jpg"), QByteArray("not a picture")));

    const PictureInfo info = GetJpegSize(folder.File(QStringLiteral("a.jpg")));
    EXPECT_EQ(info.Width, 640);
    EXPECT_EQ(info.Height, 480);
    EXPECT_EQ(info.FileSize, static_cast<float>(jpeg.size()));
    const PictureInfo cut = GetJpegSize(folder.File(QStringLiteral("cut.jpg")));
    EXPECT_EQ(cut.Width, 0);
    EXPECT_EQ(cut.FileSize, 20.0f);
    const PictureInfo other = GetJpegSize(folder.File(QStringLiteral("b.jpg")));
    EXPECT_EQ(other.Width, 0);
    EXPECT_EQ(other.Height, 0);
    const PictureInfo missing = GetJpegSize(folder.File(QStringLiteral("none.jpg")));
    EXPECT_EQ(missing.Width, 0);
    EXPECT_EQ(missing.FileSize, 0.0f);
    EXPECT_FALSE(QDir(folder.Path()).exists(QStringLiteral("none.jpg")));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// A picture's size is read from its header alone: clicking a JPEG of a gigabyte in the file
// manager once read the whole file, for seconds and a gigabyte of memory. The files here are
// sparse, a real header and then a hole of 512 MB, and the peak of the process's memory must
// not grow by anything like that. Segments of the largest length stand before the frame
// header of one of them, so that the walk crosses its windows.
TEST(PictureFiles, SizesAreReadFromTheHeaderAloneHoweverLargeTheFile)
{
    const orvtest::TempFolder folder;
    constexpr qint64 kLength = 512LL * 1024 * 1024;
    const QByteArray largest = Segment(0xE1, QByteArray(65533, 'e'));
    struct Case
    {
        const char *name;
        QByteArray header;
        int width;
        int height;
    };
    const Case cases[] = {
        {"a.jpg", Jpeg(Jfif() + Segment(0xC0, FrameBody(8000, 7000))), 8000, 7000},
        {"b.jpg", Jpeg(Jfif() + largest + largest + largest + Segment(0xC2, FrameBody(1024, 768))), 1024, 768},
        {"c.gif", Gif("GIF89a", 4000, 3000), 4000, 3000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.File(QString::fromLatin1(c.name));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.header), c.header.size());
            ASSERT_TRUE(file.resize(kLength));
        }
        const long before = PeakMemoryKilobytes();
        const PictureInfo info = PictureInfoOf(path);
        const long grown = PeakMemoryKilobytes() - before;
        EXPECT_EQ(info.Width, c.width);
        EXPECT_EQ(info.Height, c.height);
        EXPECT_EQ(info.FileSize, static_cast<float>(kLength));
        EXPECT_LT(grown, 32 * 1024) << "the peak of memory grew by " << grown << " KB";
        ASSERT_TRUE(QFile::remove(path));
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// A JPEG of a gigabyte of segments of the largest length, with the frame header only at its
// end (or none): the walk jumps from segment to segment and reads at each only the page it lands
// on. It once read a window of 64 KB at each jump, and so the whole file.
// The file is sparse: only the segments' heads are written.
TEST(PictureFiles, AWalkOverSegmentsReadsOnlyTheirHeads)
{
    const orvtest::TempFolder folder;
    constexpr qint64 kLength = 256LL * 1024 * 1024;
    constexpr qint64 kSegment = 65535 + 2;
    const QByteArray head = Bytes({0xFF, 0xE1, 0xFF, 0xFF});
    for (const bool withFrame : {true, false}) {
        SCOPED_TRACE(withFrame ? "a frame header at the end" : "no frame header");
        const QString path = folder.File(QStringLiteral("segmenty.jpg"));
        qint64 segments = 0;
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(Bytes({0xFF, 0xD8})), 2);
            qint64 pos = 2;
            for (; pos + kSegment + 64 < kLength; pos += kSegment, ++segments) {
                ASSERT_TRUE(file.seek(pos));
                ASSERT_EQ(file.write(head), head.size());
            }
            const QByteArray last = withFrame ? Segment(0xC0, FrameBody(4000, 3000)) : head;
            ASSERT_TRUE(file.seek(pos));
            ASSERT_EQ(file.write(last), last.size());
            ASSERT_TRUE(file.resize(kLength));
        }
        ASSERT_GT(segments, 4000);
        const qint64 before = BytesReadSoFar();
        const qint64 readsBefore = FilePartReader::SystemReads();
        ASSERT_GE(before, 0);
        const PictureInfo info = PictureInfoOf(path);
        const qint64 read = BytesReadSoFar() - before;
        const qint64 reads = FilePartReader::SystemReads() - readsBefore;
        EXPECT_EQ(info.Width, withFrame ? 4000 : 0);
        EXPECT_EQ(info.Height, withFrame ? 3000 : 0);
        EXPECT_EQ(info.FileSize, static_cast<float>(kLength));
        // The first 64 KB, then a page for each segment (and what reading /proc takes): a
        // sixteenth of the file.
        EXPECT_LT(read, 64 * 1024 + segments * (4096 + 16) + 64 * 1024) << "read " << read << " bytes";
        EXPECT_LE(reads, segments + 2);
        ASSERT_TRUE(QFile::remove(path));
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// Each read is a system call: past the first 64 KB the walk once read four bytes a call, so that a
// JPEG whose start marker is followed by 16 MB of fill bytes (as erased flash reads) took ten
// seconds and four million reads, and one of 2.6 million empty segments as many reads, the window
// frozen meanwhile. Wherever the walk goes it reads at least 4 KB a call, and skips fill bytes
// within what it holds.
TEST(PictureFiles, AJpegWalkNeverReadsLessThanAPageACall)
{
    const orvtest::TempFolder folder;
    constexpr qint64 kFill = 16LL * 1024 * 1024;
    constexpr qint64 kEmptySegments = 2600000;
    const QByteArray soi = Bytes({0xFF, 0xD8});
    const QByteArray frame = Segment(0xC0, FrameBody(1234, 567));
    QByteArray emptySegments;
    emptySegments.reserve(kEmptySegments * 4);
    for (qint64 i = 0; i < kEmptySegments; ++i)
        emptySegments += Bytes({0xFF, 0xE0, 0, 2});
    const struct { const char *name; QByteArray bytes; int width; int height; } cases[] = {
        {"16 MB of fill bytes to the end", soi + QByteArray(kFill, '\xFF'), 0, 0},
        {"16 MB of fill bytes before the frame header", soi + QByteArray(kFill, '\xFF') + frame, 1234, 567},
        {"2.6 million empty segments to the end", soi + emptySegments, 0, 0},
        {"2.6 million empty segments before the frame header", soi + emptySegments + frame, 1234, 567},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(folder.Write(QStringLiteral("a.jpg"), c.bytes));
        const qint64 before = FilePartReader::SystemReads();
        const PictureInfo info = GetJpegSize(folder.File(QStringLiteral("a.jpg")));
        const qint64 reads = FilePartReader::SystemReads() - before;
        EXPECT_EQ(info.Width, c.width);
        EXPECT_EQ(info.Height, c.height);
        EXPECT_EQ(info.FileSize, static_cast<float>(c.bytes.size()));
        EXPECT_GT(reads, 0);
        EXPECT_LT(reads, c.bytes.size() / 4096) << reads << " reads";
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// The walk reads a file a window at a time: a segment's head, a run of fill bytes, a restart
// marker or the frame header itself standing across the end of a window reads as it reads in
// memory. The windows end at 64 KB, where the first ends, 4 KB past a place a long segment
// jumped to, and 64 KB past a place not far behind such a window; each piece is put at each
// place a few bytes around those ends. Every copy cut short
// near those places and near the frame header has a size only when it holds the whole of the
// frame header's width.
TEST(PictureFiles, PiecesAcrossTheEndsOfTheWindowsReadAsTheyStand)
{
    const orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("a.jpg"));
    const QByteArray frame = Segment(0xC0, FrameBody(321, 123));
    const struct { const char *name; QByteArray bytes; } pieces[] = {
        {"the frame header", {}},
        {"an empty segment", Bytes({0xFF, 0xE0, 0, 2})},
        {"a segment with a body", Segment(0xE1, QByteArray(9, 'x'))},
        {"fill bytes", QByteArray(7, '\xFF')},
        {"a restart marker", Bytes({0xFF, 0xD0})},
    };
    const QByteArray soi = Bytes({0xFF, 0xD8});
    // Past the first window a segment of the largest length lands on 65539, where 4 KB are
    // read; one more segment landing on 70000, not far past them, reads 64 KB there.
    const struct { const char *name; QByteArray start; qint64 edge; } edges[] = {
        {"the first window's end", soi, 64 * 1024},
        {"a jump's window end", PaddedTo(soi, 65539), 65539 + 4096},
        {"the end of a window read on", PaddedTo(soi, 70000), 70000 + 64 * 1024},
    };
    for (const auto &edge : edges) {
        for (const auto &piece : pieces) {
            for (qint64 shift = -10; shift <= 10; ++shift) {
                SCOPED_TRACE(std::string(piece.name) + " across " + edge.name + ", shifted by " + std::to_string(shift));
                const QByteArray start = PaddedTo(edge.start, edge.edge + shift - 2);
                const QByteArray jpeg = start + piece.bytes + frame + Bytes({0xFF, 0xD9});
                const qint64 frameAt = start.size() + piece.bytes.size();
                {
                    QFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    ASSERT_EQ(file.write(jpeg), jpeg.size());
                }
                PictureInfo info = GetJpegSize(path);
                ASSERT_EQ(info.Width, 321);
                ASSERT_EQ(info.Height, 123);
                // Cut from the end down, a byte at a time near the window's end and the frame.
                std::vector<qint64> cuts;
                for (qint64 cut = frameAt + 12; cut >= frameAt - 12; --cut)
                    cuts.push_back(cut);
                for (qint64 cut = edge.edge + 12; cut >= edge.edge - 12; --cut)
                    cuts.push_back(cut);
                std::sort(cuts.begin(), cuts.end(), std::greater<>());
                cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
                for (const qint64 cut : cuts) {
                    if (cut > jpeg.size())
                        continue;
                    ASSERT_TRUE(QFile::resize(path, cut));
                    info = GetJpegSize(path);
                    const bool whole = cut >= frameAt + 9;
                    ASSERT_EQ(info.Width, whole ? 321 : 0) << "cut at " << cut;
                    ASSERT_EQ(info.Height, whole ? 123 : 0) << "cut at " << cut;
                    ASSERT_EQ(info.FileSize, static_cast<float>(cut));
                }
            }
        }
    }
}

TEST(PictureFiles, ImgElementsMeasureTheFileInItsOwnFolder)
{
    const orvtest::TempFolder folder;
    ASSERT_TRUE(QDir(folder.Path()).mkpath(QStringLiteral("img")));
    QByteArray gif = Gif("GIF89a", 320, 240);
    gif.resize(1536);
    ASSERT_TRUE(folder.Write(QStringLiteral("img/a.gif"), gif));
    const QByteArray jpeg = Jpeg(Jfif() + Segment(0xC0, FrameBody(640, 480)));
    ASSERT_TRUE(folder.Write(QStringLiteral("img/b.jpg"), jpeg));
    const QString imgFolder = folder.File(QStringLiteral("img/"));

    QString gifPath = QStringLiteral("img/a.gif");
    EXPECT_EQ(InsertGifImage(gifPath, imgFolder), QStringLiteral("<IMG SRC=\"img/a.gif\" WIDTH=320 HEIGHT=240 ALT=\"a.gif 1.5 KB\">"));
    QString jpegPath = QStringLiteral("img\\b.jpg");
    EXPECT_EQ(InsertJpegImage(jpegPath, imgFolder),
              QStringLiteral("<IMG SRC=\"img/b.jpg\" WIDTH=640 HEIGHT=480 ALT=\"b.jpg %1 B\">").arg(jpeg.size()));
    EXPECT_EQ(jpegPath, QStringLiteral("img/b.jpg"));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

    QString missing = QStringLiteral("img/none.gif");
    // A picture whose size cannot be read gets no size at all rather than one of 0 x 0.
    EXPECT_EQ(InsertGifImage(missing, imgFolder), QStringLiteral("<IMG SRC=\"img/none.gif\" ALT=\"none.gif 0 B\">"));
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);
}

TEST(PictureFiles, LinkToFileOpensAnAnchor)
{
    QString path = QStringLiteral("docs\\x y.html");
    EXPECT_EQ(InsertLinkToFile(path, QStringLiteral("/unused/")), QStringLiteral("<A HREF=\"docs/x y.html\">"));
    EXPECT_EQ(path, QStringLiteral("docs/x y.html"));
}
