/*
 * Stores the frames wizard's frame-set design as a fixed-size binary layout file and turns that
 * design into FRAMESET markup. FrameRecord and FrameSetRecord are written field by field at fixed
 * offsets: texts in code page 1250 padded with blanks, 16-bit numbers little-endian.
 * FrameLayoutBytes puts the layout byte in front of that. Saving writes those bytes in place at
 * the start of a file under Listy. Loading checks existence, access, size and validity before any
 * record is decoded. FramesetMarkup walks the strips and their frames, at most nine of each, and
 * the field converters move a record to and from the wizard's control values.
 */
#include "tablewizards/FrameSet.h"

#include "core/AnsiText.h"
#include "core/FileFaults.h"
#include "core/LittleEndian.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"
#include "tablewizards/RecordFields.h"
#include "tablewizards/TableWizard.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace orv {
namespace {

constexpr int kSizeWidth = 10;
constexpr int kSrcWidth = 80;
constexpr int kNameWidth = 20;
constexpr int kNoFramesWidth = 1024;

constexpr int kFramesAt = 2;
// 2 reserved bytes plus 81 frames of 131 bytes put the nine strip counts at 10613, NOFRAMES at
// 10622 and the strip count at 11646, the last byte of the 11647-byte set.
constexpr int kStripFramesAt = kFramesAt + 81 * FrameRecord::Size;
constexpr int kNoFramesAt = kStripFramesAt + 9;
constexpr int kStripCountAt = kNoFramesAt + kNoFramesWidth;
static_assert(kStripCountAt + 1 == FrameSetRecord::Size);

constexpr qint16 kTrue = -1;

// A text field as stored: a field never stored (an empty text) is NUL bytes; any other text is
// encoded (a character the code page lacks as "&#N;", never cut inside), cut to the width and
// padded with blanks.
QByteArray FieldBytes(const QString &text, int width)
{
    if (text.isEmpty())
        return QByteArray(width, '\0');
    QByteArray field = EncodeCp1250Field(text, width);
    // The encoded field can be shorter than the width (a short text); the blanks fill it up to the
    // width.
    field.append(QByteArray(width - field.size(), ' '));
    return field;
}

// The bytes padded with NULs to `size`, so that a short record reads as zero past its end.
QByteArray Padded(const QByteArray &bytes, int size)
{
    if (bytes.size() >= size)
        return bytes;
    return bytes + QByteArray(size - bytes.size(), '\0');
}

void Fail(QString *error, const QString &reason)
{
    // Callers that pass no error pointer get only the false or Unreadable result.
    if (error)
        *error = reason;
}

QString ScrollingWord(quint8 scrolling)
{
    switch (scrolling) {
    case 0:
        return QStringLiteral("AUTO");
    case 1:
        return QStringLiteral("YES");
    case 2:
        return QStringLiteral("NO");
    // A scrolling byte above 2 gives an empty word, so SCROLLING is still written, with an empty
    // value.
    default:
        return QString();
    }
}

QString FrameTag(const FrameRecord &frame)
{
    QString tag = QStringLiteral("  <FRAME");
    // SRC, FRAMEBORDER and SCROLLING are always written, even when SRC is empty. Margins and
    // spacing are written only when above 0, so a negative stored number writes nothing.
    tag += QStringLiteral(" SRC=") + QuotedAttributeValue(TrimFixed(frame.Src));
    const QString name = TrimFixed(frame.Name);
    if (!name.isEmpty())
        tag += QStringLiteral(" NAME=") + QuotedAttributeValue(name);
    if (frame.MarginWidth > 0)
        tag += QStringLiteral(" MARGINWIDTH=") + QuotedAttributeValue(QString::number(frame.MarginWidth));
    if (frame.MarginHeight > 0)
        tag += QStringLiteral(" MARGINHEIGHT=") + QuotedAttributeValue(QString::number(frame.MarginHeight));
    if (frame.NoResize == kTrue)
        tag += QStringLiteral(" NORESIZE");
    // Only -1 is YES; any other stored value, including 1, writes NO.
    tag += QStringLiteral(" FRAMEBORDER=")
           + QuotedAttributeValue(frame.FrameBorder == kTrue ? QStringLiteral("YES") : QStringLiteral("NO"));
    if (frame.FrameSpacing > 0)
        tag += QStringLiteral(" FRAMESPACING=") + QuotedAttributeValue(QString::number(frame.FrameSpacing));
    tag += QStringLiteral(" SCROLLING=") + QuotedAttributeValue(ScrollingWord(frame.Scrolling));
    tag += QLatin1Char('>');
    return tag;
}

// A list of sizes, each followed by "," and the last "," cut off.
QString SizeList(const QStringList &sizes)
{
    return sizes.join(QLatin1Char(','));
}

} // namespace

// ---- records ----

QByteArray FrameRecord::ToBytes() const
{
    QByteArray bytes;
    bytes.reserve(Size);
    // The order and widths here must match the offsets FromBytes reads: texts end at 120, then
    // 16-bit numbers at 120 and 122, the scrolling byte at 124, and 16-bit numbers at 125, 127 and
    // 129.
    bytes.append(FieldBytes(FrameSize, kSizeWidth));
    bytes.append(FieldBytes(StripSize, kSizeWidth));
    bytes.append(FieldBytes(Src, kSrcWidth));
    bytes.append(FieldBytes(Name, kNameWidth));
    AppendLittleEndianInt16(bytes, MarginWidth);
    AppendLittleEndianInt16(bytes, MarginHeight);
    PutByte(bytes, Scrolling);
    AppendLittleEndianInt16(bytes, NoResize);
    AppendLittleEndianInt16(bytes, FrameBorder);
    AppendLittleEndianInt16(bytes, FrameSpacing);
    // This check runs only in debug builds.
    Q_ASSERT(bytes.size() == Size);
    return bytes;
}

FrameRecord FrameRecord::FromBytes(const QByteArray &record)
{
    // Padding lets a truncated record still decode: every offset up to 131 exists.
    const QByteArray bytes = Padded(record, Size);
    FrameRecord frame;
    frame.FrameSize = TextAt(bytes, 0, kSizeWidth);
    frame.StripSize = TextAt(bytes, 10, kSizeWidth);
    frame.Src = TextAt(bytes, 20, kSrcWidth);
    frame.Name = TextAt(bytes, 100, kNameWidth);
    frame.MarginWidth = LittleEndianInt16At(bytes, 120);
    frame.MarginHeight = LittleEndianInt16At(bytes, 122);
    frame.Scrolling = ByteAt(bytes, 124);
    frame.NoResize = LittleEndianInt16At(bytes, 125);
    frame.FrameBorder = LittleEndianInt16At(bytes, 127);
    frame.FrameSpacing = LittleEndianInt16At(bytes, 129);
    return frame;
}

QByteArray FrameSetRecord::ToBytes() const
{
    QByteArray bytes;
    bytes.reserve(Size);
    // The reserved bytes go back exactly as they were read, so a load followed by a save leaves
    // them unchanged.
    bytes.append(Reserved.data(), qsizetype(Reserved.size()));
    for (const FrameRecord &frame : Frames)
        bytes.append(frame.ToBytes());
    for (quint8 count : StripFrames)
        PutByte(bytes, count);
    bytes.append(FieldBytes(NoFrames, kNoFramesWidth));
    PutByte(bytes, StripCount);
    Q_ASSERT(bytes.size() == Size);
    return bytes;
}

FrameSetRecord FrameSetRecord::FromBytes(const QByteArray &record)
{
    const QByteArray bytes = Padded(record, Size);
    FrameSetRecord set;
    set.Reserved = {bytes.at(0), bytes.at(1)};
    for (int i = 0; i < int(set.Frames.size()); ++i)
        set.Frames[i] = FrameRecord::FromBytes(bytes.mid(kFramesAt + i * FrameRecord::Size, FrameRecord::Size));
    for (int i = 0; i < int(set.StripFrames.size()); ++i)
        set.StripFrames[i] = ByteAt(bytes, kStripFramesAt + i);
    set.NoFrames = TextAt(bytes, kNoFramesAt, kNoFramesWidth);
    set.StripCount = ByteAt(bytes, kStripCountAt);
    return set;
}

// ---- the layout file ----

QByteArray FrameLayoutBytes(quint8 layout, const FrameSetRecord &set)
{
    QByteArray bytes;
    // 1 layout byte plus 11647 bytes of the set gives 11648.
    bytes.reserve(FrameLayoutFileSize);
    PutByte(bytes, layout);
    bytes.append(set.ToBytes());
    return bytes;
}

bool IsValidFrameLayout(const QByteArray &bytes)
{
    if (bytes.size() != FrameLayoutFileSize)
        return false;
    const quint8 layout = ByteAt(bytes, 0);
    if (layout != RowsLayout && layout != ColumnsLayout)
        return false;
    const auto inRange = [](quint8 count) { return count >= 1 && count <= 9; };
    // Offsets inside the file are 1 more than inside the set, because the layout byte comes first;
    // the strip count is the file's last byte, 11647.
    if (!inRange(ByteAt(bytes, 1 + kStripCountAt)))
        return false;
    // All nine strip frame counts must be 1 to 9, even for strips past the strip count.
    for (int i = 0; i < MaxStrips; ++i) {
        if (!inRange(ByteAt(bytes, 1 + kStripFramesAt + i)))
            return false;
    }
    return true;
}

QString FrameLayoutPath(const QString &name)
{
    return ProgramDir + QStringLiteral("Listy/") + name + QStringLiteral(".fra");
}

bool SaveFrameLayoutFile(const QString &path, quint8 layout, const FrameSetRecord &set, QString *error)
{
    if (const std::optional<QString> refusal = InPlaceWriteRefusal(path)) {
        Fail(error, *refusal);
        return false;
    }
    // Existence is taken before opening, because opening ReadWrite creates a missing file.
    const bool existed = QFileInfo::exists(path);
    if (const int failure = FileWriteFailure(path)) {
        Fail(error, SystemErrorText(failure));
        return false;
    }

    // Written in place: bytes the file holds after the layout stay as they are.
    QFile file(path);
    // The file is neither truncated nor appended to, so its size stays as it was when it is
    // already longer.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        Fail(error, file.errorString());
        return false;
    }
    const QByteArray bytes = FrameLayoutBytes(layout, set);
    if (const std::optional<QString> failure = WriteBytesAt(file.handle(), path, 0, bytes)) {
        Fail(error, *failure);
        file.close();
        // A file made only now and left part-written would show as a layout it is not.
        if (!existed)
            QFile::remove(path);
        return false;
    }
    return true;
}

FrameLayoutLoad LoadFrameLayoutFile(const QString &path, quint8 &layout, FrameSetRecord &set, QString *error)
{
    const QFileInfo info(path);
    // A missing path gets Invalid, not Unreadable, and leaves *error untouched.
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return FrameLayoutLoad::Invalid;
    if (const std::optional<QString> refusal = FileRefusal(FileUse::Read, path)) {
        Fail(error, *refusal);
        return FrameLayoutLoad::Unreadable;
    }
    // A file of another size is no layout: it is not read at all, however large it is.
    if (info.size() != FrameLayoutFileSize)
        return FrameLayoutLoad::Invalid;
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes) {
        QFile file(path);
        // When reading fails but a fresh open works, no system reason is at hand, so the text for
        // EIO is reported.
        Fail(error, file.open(QIODevice::ReadOnly) ? SystemErrorText(EIO) : file.errorString());
        return FrameLayoutLoad::Unreadable;
    }
    if (!IsValidFrameLayout(*bytes))
        return FrameLayoutLoad::Invalid;
    layout = ByteAt(*bytes, 0);
    // The layout byte is dropped, so the set's offsets start at 0.
    set = FrameSetRecord::FromBytes(bytes->mid(1));
    return FrameLayoutLoad::Loaded;
}

QStringList FrameLayoutNames()
{
    return SavedFileNames(ProgramDir + QStringLiteral("Listy"), QStringLiteral(".fra"));
}

// ---- markup ----

std::optional<QString> FramesetMarkup(quint8 layout, const FrameSetRecord &set, const QString &noFramesText)
{
    QString outerOpening;
    QString innerOpening;
    if (layout == RowsLayout) {
        outerOpening = QStringLiteral("<FRAMESET ROWS=");
        innerOpening = QStringLiteral(" <FRAMESET COLS=");
    } else if (layout == ColumnsLayout) {
        outerOpening = QStringLiteral("<FRAMESET COLS=");
        innerOpening = QStringLiteral(" <FRAMESET ROWS=");
    } else {
        return std::nullopt;
    }

    // A strip count of 0 writes an empty outer size list and no inner framesets.
    const int strips = std::min<int>(set.StripCount, MaxStrips);
    QStringList stripSizes;
    for (int b = 1; b <= strips; ++b)
        stripSizes.append(TrimFixed(set.Frame(1, b).StripSize));

    QString text = outerOpening + QuotedAttributeValue(SizeList(stripSizes)) + QLatin1Char('>') + NL;
    for (int b = 1; b <= strips; ++b) {
        const int frames = std::min<int>(set.StripFrames[b - 1], MaxFramesInStrip);
        QStringList frameSizes;
        for (int a = 1; a <= frames; ++a)
            frameSizes.append(TrimFixed(set.Frame(a, b).FrameSize));
        text += innerOpening + QuotedAttributeValue(SizeList(frameSizes)) + QLatin1Char('>') + NL;
        for (int a = 1; a <= frames; ++a)
            text += FrameTag(set.Frame(a, b)) + NL;
        text += QStringLiteral(" </FRAMESET>") + NL;
    }
    text += QStringLiteral("</FRAMESET>") + NL;
    text += QStringLiteral("<NOFRAMES>") + NL;
    // The text goes in unchanged after one blank; the closing tag shares its last line, and no
    // line end follows.
    text += QLatin1Char(' ') + noFramesText + QStringLiteral("</NOFRAMES>");
    return text;
}

// ---- fields ----

FrameRecord FrameFromFields(const FrameRecordFields &fields)
{
    FrameRecord frame;
    // wrozm is the strip size and krozm the frame size; mixing them up would swap the outer and
    // inner size lists in the markup.
    frame.StripSize = FixedFieldText(fields.wrozm, kSizeWidth);
    frame.FrameSize = FixedFieldText(fields.krozm, kSizeWidth);
    frame.Src = FixedFieldText(fields.src, kSrcWidth);
    frame.Name = FixedFieldText(fields.Name_, kNameWidth);
    frame.MarginWidth = NumberBoxValue(fields.marginwidth);
    frame.MarginHeight = NumberBoxValue(fields.marginheight);
    frame.Scrolling = ListPositionValue(fields.scrolling);
    frame.NoResize = fields.noresize ? kTrue : 0;
    frame.FrameBorder = fields.FrameBorder ? kTrue : 0;
    frame.FrameSpacing = NumberBoxValue(fields.framespacing);
    return frame;
}

FrameRecordFields FieldsFromFrame(const FrameRecord &frame)
{
    FrameRecordFields fields;
    fields.wrozm = TrimFixed(frame.StripSize);
    fields.krozm = TrimFixed(frame.FrameSize);
    fields.src = TrimFixed(frame.Src);
    fields.Name_ = TrimFixed(frame.Name);
    fields.marginwidth = NumberBoxText(frame.MarginWidth);
    fields.marginheight = NumberBoxText(frame.MarginHeight);
    // The stored byte becomes the list position directly, so a byte above 2 points past the three
    // scrolling words.
    fields.scrolling = frame.Scrolling;
    fields.noresize = frame.NoResize == kTrue;
    fields.FrameBorder = frame.FrameBorder == kTrue;
    fields.framespacing = NumberBoxText(frame.FrameSpacing);
    return fields;
}

QString NoFramesFieldText(const QString &text)
{
    return FixedFieldText(text, kNoFramesWidth);
}

} // namespace orv
