// A picture clicked in the file manager: the status line shows its size, read from the file
// (FileInfoStatusText). The pictures are sparse files of 1 GB, a real header and then a hole, so
// that the figure shows what the header costs and nothing else: the user waits for it, and it
// must stay well under a second however large the picture.
//
// Then JPEGs whose walk to the frame header goes through the whole file: 16 MB of fill bytes
// behind the start marker (as erased flash reads), and 2.6 million empty segments in 10 MB. The
// counter "reads" is the system reads of one measuring (FilePartReader::SystemReads), and
// "bytes per read" the file's length over them: at least 4096, a read of a page or more.

#include "core/AnsiText.h"
#include "mainwindow/filemanager/FileManagerFiles.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace {

constexpr qint64 kLength = 1024LL * 1024 * 1024;

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

QByteArray Segment(int marker, const QByteArray &body)
{
    const int length = static_cast<int>(body.size()) + 2;
    return Bytes({0xFF, marker, length >> 8, length & 0xFF}) + body;
}

// A JPEG header as cameras write one: an Exif segment of the largest length, a JFIF segment, then
// the frame header of 8000 x 7000 pixels.
QByteArray JpegHeader()
{
    return Bytes({0xFF, 0xD8}) + Segment(0xE1, QByteArray(65533, 'e'))
        + Segment(0xE0, QByteArray("JFIF\0", 5) + Bytes({1, 1, 0, 0, 1, 0, 1, 0, 0}))
        + Segment(0xC0, Bytes({8, 7000 >> 8, 7000 & 0xFF, 8000 >> 8, 8000 & 0xFF, 1, 1, 0x11, 0}));
}

QByteArray GifHeader()
{
    return QByteArray("GIF89a") + Bytes({8000 & 0xFF, 8000 >> 8, 7000 & 0xFF, 7000 >> 8, 0xF7, 0, 0});
}

void MeasureSparsePicture(benchmark::State &state, const QString &name, const QByteArray &header)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size() || !file.resize(kLength)) {
            state.SkipWithError("the picture could not be written");
            return;
        }
    }
    for (auto _ : state) {
        const QString status = orv::FileInfoStatusText(path);
        benchmark::DoNotOptimize(status);
        if (!status.startsWith(QStringLiteral("Grafika (8000x7000"))) {
            state.SkipWithError(("the size was not read: " + status.toStdString()).c_str());
            break;
        }
    }
    state.SetLabel("1 GB, sparse");
}

void BM_ClickedJpegOfAGigabyte(benchmark::State &state)
{
    MeasureSparsePicture(state, QStringLiteral("duży.jpg"), JpegHeader());
}
BENCHMARK(BM_ClickedJpegOfAGigabyte)->Unit(benchmark::kMicrosecond);

void BM_ClickedGifOfAGigabyte(benchmark::State &state)
{
    MeasureSparsePicture(state, QStringLiteral("duży.gif"), GifHeader());
}
BENCHMARK(BM_ClickedGifOfAGigabyte)->Unit(benchmark::kMicrosecond);

// A JPEG written whole (`body` behind the start marker, then a frame header of 1234 x 567),
// clicked: its reads counted.
void MeasureWalkedJpeg(benchmark::State &state, const QByteArray &body, const char *label)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("walk.jpg"));
    const QByteArray jpeg = Bytes({0xFF, 0xD8}) + body
        + Segment(0xC0, Bytes({8, 567 >> 8, 567 & 0xFF, 1234 >> 8, 1234 & 0xFF, 1, 1, 0x11, 0}));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()) {
            state.SkipWithError("the picture could not be written");
            return;
        }
    }
    qint64 reads = 0;
    for (auto _ : state) {
        const qint64 before = orv::FilePartReader::SystemReads();
        const QString status = orv::FileInfoStatusText(path);
        reads = orv::FilePartReader::SystemReads() - before;
        benchmark::DoNotOptimize(status);
        if (!status.startsWith(QStringLiteral("Grafika (1234x567"))) {
            state.SkipWithError(("the size was not read: " + status.toStdString()).c_str());
            break;
        }
    }
    state.counters["reads"] = static_cast<double>(reads);
    state.counters["bytes per read"] = reads > 0 ? static_cast<double>(jpeg.size()) / static_cast<double>(reads) : 0;
    state.SetLabel(label);
}

void BM_ClickedJpegOfFillBytes(benchmark::State &state)
{
    MeasureWalkedJpeg(state, QByteArray(16 * 1024 * 1024, '\xFF'), "16 MB of fill bytes");
}
BENCHMARK(BM_ClickedJpegOfFillBytes)->Unit(benchmark::kMillisecond);

void BM_ClickedJpegOfEmptySegments(benchmark::State &state)
{
    QByteArray segments;
    segments.reserve(2600000 * 4);
    for (int i = 0; i < 2600000; ++i)
        segments += Bytes({0xFF, 0xE0, 0, 2});
    MeasureWalkedJpeg(state, segments, "2.6 million empty segments, 10 MB");
}
BENCHMARK(BM_ClickedJpegOfEmptySegments)->Unit(benchmark::kMillisecond);

} // namespace
