/*
 * Writes, reads and renders list files. ListFileBytes writes a fixed header followed by
 * length-prefixed CP1250 rows. The header holds the signature padded to 25 bytes, a version byte,
 * the row count, the kind, the start number and the numbering. ParseListFile reads that layout
 * back. SaveList and LoadList wrap these with file I/O and user messages, and InsertListFile loads
 * a file and inserts its markup at the caret as one step.
 */
#include "generators/ListFile.h"

#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/LittleEndian.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/InsertTag.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"

namespace orv {

namespace {

// Byte offsets in the header: signature 0–24, version 25, count 26–29, kind 30, start 31–34,
// numbering 35.
constexpr int kSignatureWidth = 25;
constexpr int kVersionAt = 25;
static_assert(kVersionAt == kSignatureWidth, "the version byte follows the signature");
constexpr int kRowCountAt = 26;
constexpr int kKindAt = 30;
constexpr int kStartAt = 31;
constexpr int kNumberingAt = 35;
constexpr quint8 kVersion = 1;

quint8 StoredByte(int value)
{
    // Only the low 8 bits are stored: a kind of 258 is written as 2.
    return static_cast<quint8>(value & 0xFF);
}

} // namespace

QString ListNumberingLetter(int numbering)
{
    static const char *const letters[ListNumberingCount] = {"a", "A", "i", "I", "1"};
    // An out-of-range numbering gives an empty letter, so the list tag gets TYPE="".
    if (numbering < 0 || numbering >= ListNumberingCount)
        return QString();
    return QString::fromLatin1(letters[numbering]);
}

QByteArray ListFileBytes(const ListFileContent &list)
{
    QByteArray bytes = EncodeCp1250(ListFileSignature);
    // Blanks pad the signature to exactly 25 bytes; ParseListFile trims them before comparing.
    bytes.append(QByteArray(kSignatureWidth - bytes.size(), ' '));
    bytes.append(static_cast<char>(kVersion));
    AppendLittleEndianInt32(bytes, static_cast<qint32>(list.Rows.size()));
    bytes.append(static_cast<char>(StoredByte(list.Kind)));
    AppendLittleEndianInt32(bytes, list.StartNumber);
    bytes.append(static_cast<char>(StoredByte(list.Numbering)));
    for (const QString &row : list.Rows) {
        const QByteArray text = EncodeCp1250WithReferences(row);
        // The length prefix counts encoded bytes, not characters.
        AppendLittleEndianInt32(bytes, static_cast<qint32>(text.size()));
        bytes.append(text);
    }
    return bytes;
}

bool ParseListFile(const QByteArray &bytes, ListFileContent &list)
{
    if (bytes.size() < ListFileHeaderSize)
        return false;
    // The version byte is not checked when reading.
    if (TrimFixed(DecodeCp1250(QByteArrayView(bytes).first(kSignatureWidth))) != ListFileSignature)
        return false;
    ListFileContent read;
    const qint32 count = LittleEndianInt32At(bytes, kRowCountAt);
    read.Kind = static_cast<quint8>(bytes.at(kKindAt));
    read.StartNumber = LittleEndianInt32At(bytes, kStartAt);
    read.Numbering = static_cast<quint8>(bytes.at(kNumberingAt));
    qsizetype at = ListFileHeaderSize;
    for (qint32 i = 0; i < count; ++i) {
        // A missing or overlong length prefix stops reading, yet the parse still succeeds. A
        // truncated file keeps the rows before the break, so it may give fewer rows than its
        // count.
        if (bytes.size() - at < 4)
            break;
        const qint32 length = LittleEndianInt32At(bytes, at);
        if (length < 0 || length > bytes.size() - at - 4)
            break;
        read.Rows << DecodeCp1250(QByteArrayView(bytes).sliced(at + 4, length));
        at += 4 + qsizetype(length);
    }
    // The caller's list is replaced only on success; a rejected file leaves it unchanged.
    list = read;
    return true;
}

bool SaveList(const QString &path, const ListFileContent &list)
{
    QString error;
    if (WriteFileAtomic(path, ListFileBytes(list), &error))
        return true;
    ShowError(QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(" !") + NL + error);
    return false;
}

bool LoadList(const QString &path, ListFileContent &list)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    // A file that cannot be read and one with the wrong content get the same message.
    if (bytes && ParseListFile(*bytes, list))
        return true;
    Prompts().MessageBox(QStringLiteral("Plik ") + path + QStringLiteral(" nie zawiera listy !!!"), MsgBox::OkOnly,
                         QStringLiteral("Orvanta"));
    return false;
}

QString ListFileMarkup(const ListFileContent &list)
{
    QString rows;
    for (const QString &row : list.Rows)
        rows += QStringLiteral(" <LI>") + row + NL;
    switch (list.Kind) {
    case ListNumbered: {
        QString open = QStringLiteral("<OL TYPE=\"") + ListNumberingLetter(list.Numbering) + u'"';
        // A start of 0 omits START: numbering 4 with start 5 gives <OL TYPE="1" START="5">.
        if (list.StartNumber != 0)
            open += QStringLiteral(" START=\"") + NumToStr(list.StartNumber) + u'"';
        return open + u'>' + NL + rows + QStringLiteral("</OL>");
    }
    case ListUnnumbered:
        return QStringLiteral("<UL>") + NL + rows + QStringLiteral("</UL>");
    case ListMenu:
        return QStringLiteral("<MENU>") + NL + rows + QStringLiteral("</MENU>");
    case ListDirectory:
        return QStringLiteral("<DIR>") + NL + rows + QStringLiteral("</DIR>");
    // For an unknown kind, only the <LI> rows are returned, with no enclosing tag.
    default:
        return rows;
    }
}

void InsertListFile(const QString &path)
{
    ListFileContent list;
    if (LoadList(path, list))
        InsertTagAsOneStep(ListFileMarkup(list), QString());
}

} // namespace orv
