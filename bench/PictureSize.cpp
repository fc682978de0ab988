// A picture clicked in the file manager: the status line shows its size, read from the file
// (FileInfoStatusText). The pictures are sparse files of 1 GB, a real header and then a hole, so
// that the figure shows what the header costs and nothing else: the user waits for it, and it
// must stay well under a second however large the picture.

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

} // namespace
