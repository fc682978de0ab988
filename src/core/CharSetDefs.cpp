#include "core/CharSetDefs.h"

#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/LittleEndian.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QListWidget>

#include <algorithm>
#include <limits>

namespace orv {
namespace {

constexpr int kSlots = 20;
constexpr int kNameOffset = 2;
constexpr int kNameWidth = 40;
constexpr int kDescriptionOffset = 42;
constexpr int kDescriptionWidth = 100;
constexpr int kCodesOffset = 142;
constexpr int kCharsOffset = 162;
constexpr char kBlank = ' ';

// The field's bytes: the text cut to `width`, padded on the right with blanks.
QByteArray EncodeField(const QString &text, int width)
{
    QByteArray field = EncodeCp1250Field(text, width);
    field.append(QByteArray(width - field.size(), kBlank));
    return field;
}

// The name as the file would hold it, without its outer blanks: what a record written with
// this name will be known by.
QString StoredName(const QString &name)
{
    return TrimFixed(DecodeCp1250(EncodeField(name, kNameWidth)));
}

// Lower case character by character, so the comparison never changes a name's length.
QString LowerEachChar(const QString &text)
{
    QString lowered = text;
    for (QChar &ch : lowered)
        ch = ch.toLower();
    return lowered;
}

// The key a name asked for is compared by: the name as a name field holds it (references for
// characters outside Windows-1250, cut to the field's width), so a name finds the record that
// saving it wrote; lower-cased and not trimmed.
QString LookupKey(const QString &name)
{
    return LowerEachChar(DecodeCp1250(EncodeCp1250Field(name, kNameWidth)));
}

QString RecordKey(const CharSetDef &def)
{
    return LowerEachChar(TrimFixed(def.Name));
}

QString FilePath(const QString &fileName)
{
    return ProgramDir + fileName;
}

qint64 WholeRecords(qint64 fileLength)
{
    return fileLength / CharSetDef::RecordSize;
}

qsizetype WholeRecords(const QByteArray &file)
{
    return WholeRecords(file.size());
}

// A file that ends inside a record (a write cut short, a copy broken off) holds no set in that
// record: it is not read, the next new definition is written in its place, and the user learns
// of it in an error box once, until the file changes again.
void ReportCutRecord(const QString &path, qint64 fileLength)
{
    struct Seen
    {
        qint64 length;
        QDateTime modified;
    };
    static QHash<QString, Seen> reported;
    const qint64 cut = fileLength % CharSetDef::RecordSize;
    if (cut == 0) {
        reported.remove(path);
        return;
    }
    const QDateTime modified = QFileInfo(path).lastModified();
    const auto seen = reported.constFind(path);
    if (seen != reported.cend() && seen->length == fileLength && seen->modified == modified)
        return;
    reported.insert(path, {fileLength, modified});
    ShowError(QStringLiteral("Plik definicji zestawów znaków %1 jest uszkodzony: kończy się wewnątrz definicji "
                             "(%2 B za ostatnią pełną). Ta niepełna definicja zostanie pominięta, a następna "
                             "nowa definicja zostanie zapisana w jej miejscu.")
                  .arg(path)
                  .arg(cut));
}

// The whole file, or empty when it is missing or unreadable; never creates it.
QByteArray ReadDefFile(const QString &fileName)
{
    const QString path = FilePath(fileName);
    QByteArray file = ReadFileBytes(path).value_or(QByteArray());
    ReportCutRecord(path, file.size());
    return file;
}

CharSetDef RecordAt(const QByteArray &file, qsizetype number)
{
    return CharSetDef::FromBytes(file.mid((number - 1) * CharSetDef::RecordSize, CharSetDef::RecordSize));
}

// The number of the first whole record whose name equals `name`, 0 when none does.
qint32 FindIn(const QByteArray &file, const QString &name)
{
    const QString key = LookupKey(name);
    const qsizetype count = WholeRecords(file);
    for (qsizetype n = 1; n <= count; ++n) {
        if (RecordKey(RecordAt(file, n)) == key)
            return static_cast<qint32>(n);
    }
    return 0;
}

CharSetDef NotFoundRecord()
{
    CharSetDef def;
    def.NotFound = -1;
    return def;
}

template <typename List>
void FillList(List *list, const QString &fileName)
{
    if (!list)
        return;
    const QByteArray file = ReadDefFile(fileName);
    const qsizetype count = WholeRecords(file);
    for (qsizetype n = 1; n <= count; ++n)
        list->addItem(TrimFixed(RecordAt(file, n).Name));
}

} // namespace

QByteArray CharSetDef::ToBytes() const
{
    QByteArray record(RecordSize, '\0');
    PutLittleEndianInt16At(record, 0, NotFound);
    record.replace(kNameOffset, kNameWidth, EncodeField(Name, kNameWidth));
    record.replace(kDescriptionOffset, kDescriptionWidth, EncodeField(Description, kDescriptionWidth));
    for (int i = 0; i < kSlots; ++i) {
        record[kCodesOffset + i] = static_cast<char>(Codes[i]);
        // A slot without a character, or with one the code page cannot hold, shows a blank.
        const int code = Chars[i].isNull() ? -1 : Cp1250Code(Chars[i]);
        record[kCharsOffset + i] = code >= 0 ? static_cast<char>(code) : kBlank;
    }
    return record;
}

CharSetDef CharSetDef::FromBytes(const QByteArray &record)
{
    // A short record (the end of a file cut inside it) reads as if the rest were zero bytes.
    QByteArray bytes = record.left(RecordSize);
    bytes.append(QByteArray(RecordSize - bytes.size(), '\0'));
    const auto byteAt = [&bytes](int offset) { return static_cast<quint8>(bytes.at(offset)); };

    CharSetDef def;
    def.NotFound = LittleEndianInt16At(bytes, 0);
    def.Name = DecodeCp1250(QByteArrayView(bytes).sliced(kNameOffset, kNameWidth));
    def.Description = DecodeCp1250(QByteArrayView(bytes).sliced(kDescriptionOffset, kDescriptionWidth));
    for (int i = 0; i < kSlots; ++i) {
        def.Codes[i] = byteAt(kCodesOffset + i);
        def.Chars[i] = Cp1250Char(byteAt(kCharsOffset + i));
    }
    return def;
}

bool SaveCharSetDef(const QString &fileName, const CharSetDef &def)
{
    // The record is looked up by the name it will be stored under, so saving the same
    // definition again overwrites it even when its name had to be cut or written with
    // references.
    const qint32 found = FindCharSetDef(fileName, StoredName(def.Name));

    QFile file(FilePath(fileName));
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // A new record goes behind the last whole one, over the bytes of a cut record if the file
    // ends inside one: the record is longer than any cut, so the file then ends whole again.
    const qint64 target = found != 0 ? found : WholeRecords(file.size()) + 1;
    const QByteArray record = def.ToBytes();
    if (!file.seek((target - 1) * CharSetDef::RecordSize))
        return false;
    if (file.write(record) != record.size())
        return false;
    if (!file.flush())
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}

CharSetDef LoadCharSetDef(const QString &fileName, const QString &name)
{
    const QByteArray file = ReadDefFile(fileName);
    const qint32 number = FindIn(file, name);
    return number != 0 ? RecordAt(file, number) : NotFoundRecord();
}

qint16 CountCharSetDefs(const QString &fileName)
{
    const QFileInfo info(FilePath(fileName));
    if (!info.isFile())
        return 0;
    ReportCutRecord(info.filePath(), info.size());
    const qint64 count = WholeRecords(info.size());
    return static_cast<qint16>(std::min<qint64>(count, std::numeric_limits<qint16>::max()));
}

CharSetDef LoadCharSetDefAt(const QString &fileName, int index)
{
    const QByteArray file = ReadDefFile(fileName);
    if (index < 1 || index > WholeRecords(file))
        return NotFoundRecord();
    return RecordAt(file, index);
}

qint32 FindCharSetDef(const QString &fileName, const QString &name)
{
    return FindIn(ReadDefFile(fileName), name);
}

void FillCharSetList(QComboBox *list, const QString &fileName)
{
    FillList(list, fileName);
}

void FillCharSetList(QListWidget *list, const QString &fileName)
{
    FillList(list, fileName);
}

} // namespace orv
