#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace orv {

// The frame set the frames wizard designs: up to nine strips of up to nine frames each. In the
// rows layout a strip is a row of the page and its frames stand side by side; in the columns
// layout a strip is a column and its frames stand one above the other. Frame a of strip b is
// Frame(a, b) in both layouts, 1-based.

inline constexpr quint8 RowsLayout = 1;
inline constexpr quint8 ColumnsLayout = 11;
inline constexpr int MaxStrips = 9;
inline constexpr int MaxFramesInStrip = 9;

// One frame. The texts hold the whole fixed field as stored, padding included (TrimFixed gives
// the value); an empty QString is a field never stored, written as NUL bytes.
struct FrameRecord
{
    QString FrameSize;          // 10 bytes: the frame's size inside its strip, as typed
    QString StripSize;          // 10 bytes: the strip's size; only the strip's first frame counts
    QString Src;                // 80 bytes
    QString Name;               // 20 bytes
    qint16 MarginWidth = 0;
    qint16 MarginHeight = 0;
    quint8 Scrolling = 0;       // 0 AUTO, 1 YES, 2 NO
    qint16 NoResize = 0;        // -1 true, anything else false
    qint16 FrameBorder = 0;     // -1 true, anything else false
    qint16 FrameSpacing = 0;

    static constexpr int Size = 131;
    QByteArray ToBytes() const;
    static FrameRecord FromBytes(const QByteArray &bytes);
};

struct FrameSetRecord
{
    std::array<char, 2> Reserved{};               // never interpreted; kept as read
    std::array<FrameRecord, 81> Frames{};         // Frame(a, b) at (a - 1) + 9 * (b - 1)
    std::array<quint8, 9> StripFrames{};          // frames of strips 1 to 9
    QString NoFrames;                             // 1024 bytes
    quint8 StripCount = 0;

    FrameRecord &Frame(int a, int b) { return Frames[(a - 1) + 9 * (b - 1)]; }
    const FrameRecord &Frame(int a, int b) const { return Frames[(a - 1) + 9 * (b - 1)]; }

    static constexpr int Size = 11647;
    QByteArray ToBytes() const;
    static FrameSetRecord FromBytes(const QByteArray &bytes);
};

// The frame-layout file: the layout byte, then the frame set, 11,648 bytes in all.
inline constexpr qint64 FrameLayoutFileSize = 1 + FrameSetRecord::Size;

QByteArray FrameLayoutBytes(quint8 layout, const FrameSetRecord &set);

// Whether `bytes` are a layout the wizard can show: exactly the file's size, the layout byte 1
// or 11, a strip count and every strip's frame count within 1 to 9.
bool IsValidFrameLayout(const QByteArray &bytes);

// The file of the layout `name` in the folder Listy of the program folder.
QString FrameLayoutPath(const QString &name);

// Writes the layout and the frame set as the first 11,648 bytes of the file at `path`, in place,
// creating it when missing. False, with the system's reason in *error, when it cannot be written;
// a read-only file (by its mode, so also for the superuser) is never written.
bool SaveFrameLayoutFile(const QString &path, quint8 layout, const FrameSetRecord &set,
                         QString *error = nullptr);

enum class FrameLayoutLoad { Loaded, Invalid, Unreadable };
// Reads the file at `path` into `layout` and `set`, which change only when it is Loaded. A
// missing file, a folder or a file that is not a valid layout is Invalid; a file that exists but
// cannot be read is Unreadable, with the reason in *error. Never creates a file.
FrameLayoutLoad LoadFrameLayoutFile(const QString &path, quint8 &layout, FrameSetRecord &set,
                                    QString *error = nullptr);

// The FRAMESET markup of strips 1 to StripCount, with `noFramesText` inside NOFRAMES as it
// stands; nothing for a layout other than 1 or 11. A strip count above 9 writes strips 1 to 9
// and a frame count above 9 frames 1 to 9: no record outside the set is ever read.
std::optional<QString> FramesetMarkup(quint8 layout, const FrameSetRecord &set,
                                      const QString &noFramesText);

// The frames wizard's fields of one frame record (FrameRecord) as plain values: the strip and
// frame sizes and the FRAME attributes.
struct FrameRecordFields
{
    QString wrozm;              // StripSize
    QString krozm;              // FrameSize
    QString src;
    QString Name_;
    QString marginwidth;
    QString marginheight;
    int scrolling = 0;          // list position; -1 for none
    bool noresize = false;
    bool FrameBorder = false;
    QString framespacing;
};

// The record the fields store: texts cut or blank-padded to their widths, numbers as the
// number their text begins with, rounded half to even and held within the 16-bit range, the
// list position as a byte (none, or one beyond a byte, stores 0), check boxes as -1 or 0.
FrameRecord FrameFromFields(const FrameRecordFields &fields);
// The fields showing a record: texts trimmed (TrimFixed), numbers in decimal, the scrolling
// byte as the list position, check boxes checked for -1.
FrameRecordFields FieldsFromFrame(const FrameRecord &frame);

// The NOFRAMES field as stored from the text the user wrote: cut or blank-padded to 1024.
QString NoFramesFieldText(const QString &text);

// The names of the layouts in the folder Listy of the program folder: the files ending in
// ".fra", without that extension, folders left out, in the sorted order of SortPolish.
QStringList FrameLayoutNames();

} // namespace orv
