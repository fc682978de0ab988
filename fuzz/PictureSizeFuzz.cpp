// Fuzzing of the picture sizes (core/PictureFiles), which read files that come from outside: the
// file manager's status line, the IMG and tag dialogs and the galleries measure any picture a
// user points them at. The input becomes a file, and the file's size must be what the same bytes
// give in memory, read whole: a JPEG's walk reads its file a window at a time, and a segment, a
// run of fill bytes or a frame header across a window's end must read as it stands. Each walk
// reads at least a page a call (but at the file's end), and a GIF's header gives the same size
// from the file as from the bytes.
//
// The first byte chooses what goes in front of the rest, so that short inputs reach past the
// windows' ends: nothing, a start marker and a comment segment of the length the next two bytes
// give (up to the longest), a start marker and a run of fill bytes, or a start marker and empty
// segments (four times the two bytes' value long, each).

#include "core/AnsiText.h"
#include "core/PictureFiles.h"
#include "platform/Prompts.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Stops the run as a finding: libFuzzer keeps the input.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A GIF whose header cannot be read says so in a message box: here it is answered at once.
class SilentPrompts : public orv::PromptService
{
public:
    int MessageBox(const QString &, int, const QString &) override { return orv::MsgBox::Ok; }
    std::optional<QString> InputBox(const QString &, const QString &, const QString &) override { return std::nullopt; }
    QString OpenFileName(const orv::FileRequest &) override { return {}; }
    QString SaveFileName(const orv::FileRequest &) override { return {}; }
    std::optional<QColor> ChooseColor(const QColor &) override { return std::nullopt; }
    std::optional<QFont> ChooseFont(const QFont &) override { return std::nullopt; }
};

QByteArray Picture(const uint8_t *data, size_t size)
{
    if (size < 3)
        return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const int count = data[1] << 8 | data[2];
    const QByteArray rest(reinterpret_cast<const char *>(data + 3), static_cast<qsizetype>(size - 3));
    const QByteArray start("\xFF\xD8", 2);
    switch (data[0] & 3) {
    case 1: {
        const int length = count < 2 ? 2 : count;
        const char head[] = {'\xFF', '\xFE', static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
        return start + QByteArray(head, 4) + QByteArray(length - 2, 'c') + rest;
    }
    case 2:
        return start + QByteArray(count, '\xFF') + rest;
    case 3: {
        QByteArray segments;
        for (int i = 0; i < count * 4; ++i)
            segments.append("\xFF\xE0\x00\x02", 4);
        return start + segments + rest;
    }
    default:
        return rest;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentPrompts prompts;
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("picture"));
    orv::SetPromptService(&prompts);

    const QByteArray bytes = Picture(data, size);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }

    const qint64 before = orv::FilePartReader::SystemReads();
    const orv::PictureInfo jpeg = orv::GetJpegSize(path);
    const qint64 reads = orv::FilePartReader::SystemReads() - before;
    const orv::PictureInfo whole = orv::JpegSizeOfBytes(bytes);
    Check(jpeg.Width == whole.Width && jpeg.Height == whole.Height && jpeg.FileSize == whole.FileSize);
    // A frame header may state a dimension of 0 (a height given later, by the scan): it is
    // read as it stands, so only the signs are checked.
    Check(jpeg.Width >= 0 && jpeg.Height >= 0);
    Check(reads <= bytes.size() / 4096 + 2);

    const orv::PictureInfo gif = orv::GetGifSize(path);
    bool complete = false;
    const orv::PictureInfo gifWhole = orv::GifSizeOfBytes(bytes, &complete);
    Check(gif.Width == gifWhole.Width && gif.Height == gifWhole.Height && gif.FileSize == gifWhole.FileSize);
    return 0;
}
