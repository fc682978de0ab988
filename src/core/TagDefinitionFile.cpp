/*
 * Reads and edits a file of fixed-size records linked into chains: a tag chain that starts at
 * offset 1, each tag pointing to a chain of parameters, and each parameter to a chain of values.
 * Offsets are 1-based byte positions, and a link of 0 ends a chain. TagDefinitionRecords opens the
 * file on each call and checks every read against the file's length, while the chain walkers
 * refuse loops through a set of visited offsets. ReadAllTags instead loads the whole file into
 * TagDefinitionBytes and caches a damage verdict per record, keeping only tags whose chains read
 * whole. Appends write a new record at the end of the file and then relink the chain's last record
 * or its owner; deletes rewrite only the predecessor's link.
 */
#include "core/TagDefinitionFile.h"

#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/LittleEndian.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"
#include "platform/OrvError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <limits>
#include <optional>
#include <utility>

namespace orv {
namespace {

// Field widths in bytes. With the 4-byte links they fix the offsets FromBytes reads: a tag's Next
// at 40 and FirstParam at 44, a parameter's list name at 52 and info at 180, and a value's Next at
// 128.
constexpr int kTagNameWidth = 40;
constexpr int kReservedWidth = 40;
constexpr int kListNameWidth = 128;
constexpr int kInfoWidth = 255;
constexpr int kValueWidth = 128;

// Incremented before each write is tried, so a failed write is counted too.
quint64 g_writeCount = 0;

// The name asked for, as a record holding it would read back, lower-cased but not trimmed.
QString TagLookupKey(const QString &name)
{
    // Without this round trip, a name with characters outside CP1250 would never equal the stored
    // name written from it.
    return DecodeCp1250(EncodeCp1250WithReferences(name)).toLower();
}

bool NameMatches(const QString &storedName, const QString &key)
{
    // Only the stored side is trimmed here; the key is compared as given.
    return TrimFixed(storedName).toLower() == key;
}

QString DamagedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Plik definicji znaczników %1 jest uszkodzony: %2").arg(path, reason);
}

// Refuses a record of `size` bytes at `offset` of a file of `length` bytes that does not lie
// whole inside the file.
void CheckRecordPlace(const QString &path, qint64 length, qint32 offset, int size)
{
    // Offsets are 1-based, so 0 and negative values point nowhere.
    if (offset < 1)
        throw OrvError(DamagedMessage(path, QStringLiteral("odsyłacz wskazuje nieprawidłową pozycję %1.").arg(offset)));
    if (offset - 1 >= length) {
        throw OrvError(DamagedMessage(path, QStringLiteral("odsyłacz prowadzi do pozycji %1, poza koniec pliku (%2 B).")
                                                .arg(offset)
                                                .arg(length)));
    }
    // A tag record (88 bytes) at offset 20 of a 100-byte file would need bytes up to 107, so this
    // check refuses it.
    if (offset - 1 + qint64(size) > length) {
        throw OrvError(DamagedMessage(path, QStringLiteral("rekord na pozycji %1 jest niepełny (plik kończy się po %2 B).")
                                                .arg(offset)
                                                .arg(length)));
    }
}

// Refuses a chain that comes back to a record it has passed: without this a damaged link
// would send every walk round in circles.
void VisitOnce(const QString &path, QSet<qint32> &seen, qint32 offset)
{
    if (seen.contains(offset))
        throw OrvError(DamagedMessage(path, QStringLiteral("łańcuch rekordów wraca do pozycji %1.").arg(offset)));
    seen.insert(offset);
}

// One opened tag-definition file. Every read is checked against the file's length, so a link
// that leads outside the file or to a record the file ends inside is refused, never read.
class TagDefinitionRecords
{
public:
    enum class Mode { Read, Write };

    // In read mode a missing file stays closed with length 0, so any Read fails its place check
    // instead of reading. Write mode opens with ReadWrite, which creates the file when it is
    // missing.
    TagDefinitionRecords(const QString &path, Mode mode)
        : m_file(path)
    {
        if (mode == Mode::Read && !m_file.exists())
            return;     // a missing file holds no tag and is not created by reading
        const QIODevice::OpenMode openMode = mode == Mode::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite;
        if (!m_file.open(openMode)) {
            throw OrvError(QStringLiteral("Nie można otworzyć pliku definicji znaczników %1: %2")
                               .arg(path, m_file.errorString()));
        }
        // The length is taken once and then kept current by Write, so the place checks never ask
        // the file again.
        m_length = m_file.size();
    }

    qint64 Length() const { return m_length; }

    QByteArray Read(qint32 offset, int size)
    {
        CheckRecordPlace(m_file.fileName(), m_length, offset, size);
        QByteArray bytes;
        // A failed seek leaves bytes empty, and the size check below then reports a read error.
        if (m_file.seek(offset - 1))
            bytes = m_file.read(size);
        if (bytes.size() != size) {
            throw OrvError(QStringLiteral("Błąd odczytu pliku definicji znaczników %1: %2")
                               .arg(m_file.fileName(), m_file.errorString()));
        }
        return bytes;
    }

    void Write(qint32 offset, const QByteArray &bytes)
    {
        ++g_writeCount;
        // Each write is flushed at once, so a later call that reopens the path sees it.
        if (!m_file.seek(offset - 1) || m_file.write(bytes) != bytes.size() || !m_file.flush()) {
            throw OrvError(QStringLiteral("Nie można zapisać pliku definicji znaczników %1: %2")
                               .arg(m_file.fileName(), m_file.errorString()));
        }
        // Writing past the old end grows the known length, so the next EndOffset lands after this
        // record.
        m_length = std::max<qint64>(m_length, offset - 1 + qint64(bytes.size()));
    }

    // The offset a record appended now gets.
    qint32 EndOffset(int size) const
    {
        // Links are stored as 32-bit values, so a record whose end would pass the qint32 range
        // could not be linked to and is refused.
        if (m_length + 1 + size > std::numeric_limits<qint32>::max()) {
            throw OrvError(QStringLiteral("Plik definicji znaczników %1 jest zbyt duży, aby coś do niego dopisać.")
                               .arg(m_file.fileName()));
        }
        return static_cast<qint32>(m_length + 1);
    }

    TagRecord Tag(qint32 offset) { return TagRecord::FromBytes(Read(offset, TagRecord::Size)); }
    ParamRecord Param(qint32 offset) { return ParamRecord::FromBytes(Read(offset, ParamRecord::Size)); }
    ValueRecord Value(qint32 offset) { return ValueRecord::FromBytes(Read(offset, ValueRecord::Size)); }

    void Visit(QSet<qint32> &seen, qint32 offset) const { VisitOnce(m_file.fileName(), seen, offset); }

private:
    QFile m_file;
    qint64 m_length = 0;
};

// A whole tag-definition file in memory, for reading every tag at once. Whether a chain can be
// read whole from a record is decided once for each record, however many chains lead to it:
// the links of a damaged file may point anywhere, and a thousand tags hanging off one long
// chain must not cost a thousand walks of it.
class TagDefinitionBytes
{
public:
    // Verdicts start empty and fill as chains are checked; they live as long as this object does.
    TagDefinitionBytes(const QString &path, const QByteArray &bytes)
        : m_path(path)
        , m_bytes(bytes)
    {
    }

    TagRecord Tag(qint32 offset) const { return TagRecord::FromBytes(Record(offset, TagRecord::Size)); }

    // Why the parameter chain that starts at `first` cannot be read whole, each of its value
    // chains included; empty when it can (and for 0).
    QString ParamChainDamage(qint32 first)
    {
        // Each parameter's value chain is judged and cached before the parameter's Next link is
        // followed. Damage in the values is thrown, so the outer walk gives that verdict to every
        // parameter it has walked.
        return ChainDamage(m_paramVerdicts, first, ParamRecord::Size, [this](qint32 offset) {
            // 44 and 40 are a parameter's FirstValue and Next fields, and 128 is a value's Next
            // field, as FromBytes reads them.
            const QString values = ChainDamage(m_valueVerdicts, LinkAt(offset, 44), ValueRecord::Size,
                                               [this](qint32 value) { return LinkAt(value, 128); });
            if (!values.isEmpty())
                throw OrvError(values);
            return LinkAt(offset, 40);
        });
    }

    // The parameters of a chain that starts at `first` (none for 0), read one by one; guarded
    // as every walk is.
    std::vector<ParamRecord> ParamChain(qint32 first) const
    {
        std::vector<ParamRecord> params;
        QSet<qint32> seen;
        // params.back() is the record just read, so the loop follows its Next link; the loop check
        // comes before any read.
        for (qint32 offset = first; offset != 0; offset = params.back().Next) {
            VisitOnce(m_path, seen, offset);
            params.push_back(ParamRecord::FromBytes(Record(offset, ParamRecord::Size)));
        }
        return params;
    }

private:
    QByteArray Record(qint32 offset, int size) const
    {
        // The byte array's size stands for the file length, so the same place check as for reads
        // on disk applies.
        CheckRecordPlace(m_path, m_bytes.size(), offset, size);
        return m_bytes.mid(offset - 1, size);
    }

    // The link `at` bytes into the record at `offset`, whose place has been checked.
    qint32 LinkAt(qint32 offset, int at) const { return LittleEndianInt32At(m_bytes, offset - 1 + at); }

    // Walks a chain of records of `size` bytes from `first` until it ends, meets a record
    // already decided or fails; `next` gives the link of a record in its place (and throws
    // for damage of its own). Every record walked gets the chain's verdict: the damage met
    // from it, "" for none.
    template<typename NextOf>
    QString ChainDamage(QHash<qint32, QString> &verdicts, qint32 first, int size, NextOf next)
    {
        QSet<qint32> seen;
        std::vector<qint32> walked;
        QString damage;
        try {
            // A record already judged ends the walk with its verdict, so across all calls on this
            // object each record is walked at most once. Two tags that share a parameter chain
            // walk it only once.
            for (qint32 offset = first; offset != 0;) {
                const auto known = verdicts.constFind(offset);
                if (known != verdicts.cend()) {
                    damage = *known;
                    break;
                }
                VisitOnce(m_path, seen, offset);
                walked.push_back(offset);
                // The place is checked before next reads the link inside the record.
                CheckRecordPlace(m_path, m_bytes.size(), offset, size);
                offset = next(offset);
            }
        } catch (const OrvError &error) {
            damage = error.message();
        }
        // Every record on this walk gets the same verdict, including damage found only further
        // down, since a chain through that record cannot be read whole either.
        for (const qint32 offset : walked)
            verdicts.insert(offset, damage);
        return damage;
    }

    QString m_path;
    QByteArray m_bytes;
    QHash<qint32, QString> m_paramVerdicts;
    QHash<qint32, QString> m_valueVerdicts;
};

// A record of a chain with the offset it lies at and the offset of the one before it (0 for
// the first of the chain).
template<typename Record>
struct ChainLink
{
    qint32 offset = 0;
    qint32 previous = 0;
    Record record;
};

// Walks the tag chain from offset 1; the tag whose trimmed name matches `key`, every tag the
// first and the last included compared.
std::optional<ChainLink<TagRecord>> FindTag(TagDefinitionRecords &file, const QString &key)
{
    // An empty or missing file has no record at offset 1; reading one would be refused as damage.
    if (file.Length() == 0)
        return std::nullopt;
    QSet<qint32> seen;
    ChainLink<TagRecord> link;
    link.offset = 1;
    for (;;) {
        // Visit throws on a loop before the record is read.
        file.Visit(seen, link.offset);
        link.record = file.Tag(link.offset);
        if (NameMatches(link.record.Name, key))
            return link;
        if (link.record.Next == 0)
            return std::nullopt;
        link.previous = link.offset;
        link.offset = link.record.Next;
    }
}

std::optional<ChainLink<ParamRecord>> FindParam(TagDefinitionRecords &file, qint32 firstParam, const QString &key)
{
    QSet<qint32> seen;
    ChainLink<ParamRecord> link;
    link.offset = firstParam;
    // A firstParam of 0 is an empty chain and finds nothing.
    while (link.offset != 0) {
        file.Visit(seen, link.offset);
        link.record = file.Param(link.offset);
        if (NameMatches(link.record.Name, key))
            return link;
        link.previous = link.offset;
        link.offset = link.record.Next;
    }
    return std::nullopt;
}

// The offset of the last record of a chain that starts at `first` (not 0); `next` reads the
// link of the record at an offset.
template<typename NextOf>
qint32 LastOfChain(TagDefinitionRecords &file, qint32 first, NextOf next)
{
    QSet<qint32> seen;
    qint32 offset = first;
    for (;;) {
        file.Visit(seen, offset);
        // next reads the record, so each step is checked for its place as well as for a loop.
        const qint32 following = next(offset);
        if (following == 0)
            return offset;
        offset = following;
    }
}

} // namespace

quint64 TagDefinitionWriteCount()
{
    return g_writeCount;
}

// Padded with blanks; names are compared after TrimFixed when they are read back.
QByteArray EncodeFixedField(const QString &text, int width)
{
    QByteArray field = EncodeCp1250Field(text, width);
    field.append(QByteArray(width - field.size(), ' '));
    return field;
}

QByteArray TagRecord::ToBytes() const
{
    QByteArray bytes = EncodeFixedField(Name, kTagNameWidth);
    AppendLittleEndianInt32(bytes, Next);
    AppendLittleEndianInt32(bytes, FirstParam);
    // The reserved bytes are written back as they were read, cut or zero-filled to 40, so
    // rewriting a record to relink it keeps them.
    bytes.append(Reserved.left(kReservedWidth).leftJustified(kReservedWidth, '\0'));
    return bytes;
}

// The size is checked only by the assert; Read and Record always pass exactly Size bytes.
TagRecord TagRecord::FromBytes(const QByteArray &bytes)
{
    Q_ASSERT(bytes.size() == Size);
    TagRecord record;
    record.Name = DecodeCp1250(bytes.mid(0, kTagNameWidth));
    record.Next = LittleEndianInt32At(bytes, 40);
    record.FirstParam = LittleEndianInt32At(bytes, 44);
    record.Reserved = bytes.mid(48, kReservedWidth);
    return record;
}

QByteArray ParamRecord::ToBytes() const
{
    QByteArray bytes = EncodeFixedField(Name, kTagNameWidth);
    AppendLittleEndianInt32(bytes, Next);
    AppendLittleEndianInt32(bytes, FirstValue);
    // Kind and DialogType are single bytes and DialogVisible is a 16-bit little-endian value,
    // which puts the list name at 52.
    bytes.append(static_cast<char>(Kind));
    bytes.append(static_cast<char>(DialogType));
    AppendLittleEndianInt16(bytes, DialogVisible);
    bytes.append(EncodeFixedField(ListName, kListNameWidth));
    bytes.append(EncodeFixedField(Info, kInfoWidth));
    return bytes;
}

ParamRecord ParamRecord::FromBytes(const QByteArray &bytes)
{
    Q_ASSERT(bytes.size() == Size);
    ParamRecord record;
    record.Name = DecodeCp1250(bytes.mid(0, kTagNameWidth));
    record.Next = LittleEndianInt32At(bytes, 40);
    record.FirstValue = LittleEndianInt32At(bytes, 44);
    record.Kind = static_cast<quint8>(bytes.at(48));
    record.DialogType = static_cast<quint8>(bytes.at(49));
    record.DialogVisible = LittleEndianInt16At(bytes, 50);
    record.ListName = DecodeCp1250(bytes.mid(52, kListNameWidth));
    record.Info = DecodeCp1250(bytes.mid(180, kInfoWidth));
    return record;
}

QByteArray ValueRecord::ToBytes() const
{
    QByteArray bytes = EncodeFixedField(Text, kValueWidth);
    AppendLittleEndianInt32(bytes, Next);
    return bytes;
}

ValueRecord ValueRecord::FromBytes(const QByteArray &bytes)
{
    Q_ASSERT(bytes.size() == Size);
    ValueRecord record;
    record.Text = DecodeCp1250(bytes.mid(0, kValueWidth));
    record.Next = LittleEndianInt32At(bytes, 128);
    return record;
}

TagDefinitionFile::TagDefinitionFile(QString path)
    : m_path(std::move(path))
{
}

QString TagDefinitionFile::IsDefinedTag(const QString &tagName) const
{
    // An empty name or one made only of blanks is not looked up. Any other tag counts as defined
    // only when it has at least one parameter, so a tag with FirstParam 0 answers "False" just as
    // a missing one does.
    qsizetype blanks = 0;
    while (blanks < tagName.size() && tagName.at(blanks) == QLatin1Char(' '))
        ++blanks;
    if (blanks == tagName.size() || GetTagFirstParam(tagName) == 0)
        return QStringLiteral("False");
    return QStringLiteral("True");
}

qint32 TagDefinitionFile::GetTagFirstParam(const QString &tagName) const
{
    // Each call opens the file afresh; a missing file has length 0, finds nothing and gives 0.
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Read);
    const auto tag = FindTag(file, TagLookupKey(tagName));
    return tag ? tag->record.FirstParam : 0;
}

qint32 TagDefinitionFile::FindTagRecord(const QString &tagName) const
{
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Read);
    const auto tag = FindTag(file, TagLookupKey(tagName));
    return tag ? tag->offset : 0;
}

std::vector<ParamRecord> TagDefinitionFile::GetParamChain(const QString &tagName) const
{
    std::vector<ParamRecord> params;
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Read);
    const auto tag = FindTag(file, TagLookupKey(tagName));
    if (!tag)
        return params;
    QSet<qint32> seen;
    // Damage in the chain reaches the caller as OrvError; no partial list is returned.
    for (qint32 offset = tag->record.FirstParam; offset != 0; offset = params.back().Next) {
        file.Visit(seen, offset);
        params.push_back(file.Param(offset));
    }
    return params;
}

std::vector<ValueRecord> TagDefinitionFile::GetValueChain(qint32 firstValue) const
{
    std::vector<ValueRecord> values;
    // 0 is the empty chain and is answered without opening the file.
    if (firstValue == 0)
        return values;
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Read);
    QSet<qint32> seen;
    for (qint32 offset = firstValue; offset != 0; offset = values.back().Next) {
        file.Visit(seen, offset);
        values.push_back(file.Value(offset));
    }
    return values;
}

TagDefinitionTable TagDefinitionFile::ReadAllTags() const
{
    TagDefinitionTable table;
    // A missing file gives an empty table with no damage. An existing empty file is reported as
    // damaged, since even the tag at offset 1 is missing.
    if (!QFileInfo::exists(m_path))
        return table;
    QString reason;
    const std::optional<QByteArray> bytes = ReadFileBytes(m_path, &reason);
    if (!bytes) {
        table.damage = QStringLiteral("Nie można odczytać pliku definicji znaczników %1: %2").arg(m_path, reason);
        return table;
    }
    if (bytes->isEmpty()) {
        table.damage = DamagedMessage(m_path, QStringLiteral("nie zawiera ani jednego znacznika."));
        return table;
    }
    // Only the first damage met is kept.
    const auto noteDamage = [&table](const OrvError &error) {
        if (table.damage.isEmpty())
            table.damage = error.message();
    };
    // The path and bytes are kept so that Params can walk chains again later without reopening the
    // file.
    table.path = m_path;
    table.bytes = *bytes;
    TagDefinitionBytes file(m_path, *bytes);
    QSet<qint32> seen;
    try {
        for (qint32 offset = 1; offset != 0;) {
            VisitOnce(m_path, seen, offset);
            const TagRecord tag = file.Tag(offset);
            // A tag whose parameter chain is damaged is left out of firstParams, but the walk goes
            // on to the next tag, so one bad chain hides only its own tag.
            const QString damage = file.ParamChainDamage(tag.FirstParam);
            if (damage.isEmpty()) {
                const QString key = TrimFixed(tag.Name).toLower();
                // When names repeat, the first tag in chain order wins, as FindTag would find it.
                if (!table.firstParams.contains(key))
                    table.firstParams.insert(key, tag.FirstParam);
            } else if (table.damage.isEmpty()) {
                table.damage = damage;
            }
            offset = tag.Next;
        }
    } catch (const OrvError &error) {
        noteDamage(error);
    }
    return table;
}

bool TagDefinitionTable::Holds(const QString &tagName) const
{
    return firstParams.contains(TagLookupKey(tagName));
}

std::vector<ParamRecord> TagDefinitionTable::Params(const QString &tagName) const
{
    const auto found = firstParams.constFind(TagLookupKey(tagName));
    if (found == firstParams.cend())
        return {};
    try {
        // A new TagDefinitionBytes is built on each call, so no verdicts carry over; only this one
        // chain is walked.
        return TagDefinitionBytes(path, bytes).ParamChain(*found);
    } catch (const OrvError &) {
        return {};      // not met: only chains read whole are held
    }
}

TagRecord TagDefinitionFile::GetTagRecord(qint32 offset) const
{
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Read);
    // The offset is used as given; one that lies outside the file is refused with OrvError by the
    // place check.
    return file.Tag(offset);
}

ParamRecord TagDefinitionFile::GetParamRecord(qint32 offset) const
{
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Read);
    return file.Param(offset);
}

ValueRecord TagDefinitionFile::GetValueRecord(qint32 offset) const
{
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Read);
    return file.Value(offset);
}

qint32 TagDefinitionFile::AppendTagRecord(TagRecord &record) const
{
    // The caller's record is changed too, since it is passed by reference.
    record.Next = 0;
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Write);
    // The end of the chain is found before anything is written, so a damaged file is refused
    // without growing.
    qint32 last = 0;
    // An empty file gets its first tag at offset 1, and nothing is relinked.
    if (file.Length() > 0)
        last = LastOfChain(file, 1, [&](qint32 offset) { return file.Tag(offset).Next; });
    // A file that holds one 88-byte tag gets the next tag at offset 89.
    const qint32 offset = file.EndOffset(TagRecord::Size);
    // The new record is written before the link to it, so a failure between the two leaves an
    // unlinked record rather than a link to nothing.
    file.Write(offset, record.ToBytes());
    if (last != 0) {
        TagRecord previous = file.Tag(last);
        previous.Next = offset;
        file.Write(last, previous.ToBytes());
    }
    return offset;
}

qint32 TagDefinitionFile::AppendParamRecord(ParamRecord &record, qint32 tagOffset) const
{
    record.Next = 0;
    // A new parameter starts with no values.
    record.FirstValue = 0;
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Write);
    // Reading the tag checks its place before anything is written.
    TagRecord tag = file.Tag(tagOffset);
    qint32 last = 0;
    if (tag.FirstParam != 0)
        last = LastOfChain(file, tag.FirstParam, [&](qint32 offset) { return file.Param(offset).Next; });
    const qint32 offset = file.EndOffset(ParamRecord::Size);
    file.Write(offset, record.ToBytes());
    // An empty chain is hung directly on the tag's FirstParam; otherwise the old last parameter is
    // linked to the new one.
    if (last == 0) {
        tag.FirstParam = offset;
        file.Write(tagOffset, tag.ToBytes());
    } else {
        ParamRecord previous = file.Param(last);
        previous.Next = offset;
        file.Write(last, previous.ToBytes());
    }
    return offset;
}

qint32 TagDefinitionFile::AppendValueRecord(ValueRecord &record, qint32 paramOffset) const
{
    record.Next = 0;
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Write);
    ParamRecord param = file.Param(paramOffset);
    qint32 last = 0;
    if (param.FirstValue != 0)
        last = LastOfChain(file, param.FirstValue, [&](qint32 offset) { return file.Value(offset).Next; });
    const qint32 offset = file.EndOffset(ValueRecord::Size);
    file.Write(offset, record.ToBytes());
    if (last == 0) {
        param.FirstValue = offset;
        file.Write(paramOffset, param.ToBytes());
    } else {
        ValueRecord previous = file.Value(last);
        previous.Next = offset;
        file.Write(last, previous.ToBytes());
    }
    return offset;
}

void TagDefinitionFile::DeleteTagRecord(const QString &tagName) const
{
    if (!QFile::exists(m_path))
        return;
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Write);
    const auto tag = FindTag(file, TagLookupKey(tagName));
    if (!tag)
        return;
    // The tag at offset 1 starts the chain and has no predecessor to unlink it from, so the user
    // is shown a message instead.
    if (tag->previous == 0) {
        ShowError(QStringLiteral("Ten znacznik nie może zostać usunięty"));
        return;
    }
    TagRecord previous = file.Tag(tag->previous);
    previous.Next = tag->record.Next;
    // Only the predecessor is rewritten; the removed record and its parameter chain stay in the
    // file, out of reach.
    file.Write(tag->previous, previous.ToBytes());
}

void TagDefinitionFile::DeleteParamRecord(const QString &tagName, const QString &paramName) const
{
    if (!QFile::exists(m_path))
        return;
    TagDefinitionRecords file(m_path, TagDefinitionRecords::Mode::Write);
    const auto tag = FindTag(file, TagLookupKey(tagName));
    if (!tag || tag->record.FirstParam == 0)
        return;
    // The parameter name is turned into a key the same way tag names are.
    const auto param = FindParam(file, tag->record.FirstParam, TagLookupKey(paramName));
    if (!param)
        return;
    // The first parameter has no predecessor record, so it is refused with a message rather than
    // unlinked.
    if (param->previous == 0) {
        ShowError(QStringLiteral("Ten parametr nie może zostać usunięty"));
        return;
    }
    ParamRecord previous = file.Param(param->previous);
    previous.Next = param->record.Next;
    file.Write(param->previous, previous.ToBytes());
}

namespace PropertiesIO {

QString TagDefinitionPath()
{
    return ProgramDir + QStringLiteral("Orvanta.tpf");
}

// A new TagDefinitionFile is made on each call; it holds only the path, so nothing is kept between
// calls.
TagDefinitionFile Program()
{
    return TagDefinitionFile(TagDefinitionPath());
}

QString IsDefinedTag(const QString &tagName)
{
    return Program().IsDefinedTag(tagName);
}

qint32 GetTagFirstParam(const QString &tagName)
{
    return Program().GetTagFirstParam(tagName);
}

qint32 FindTagRecord(const QString &tagName)
{
    return Program().FindTagRecord(tagName);
}

TagRecord GetTagRecord(qint32 offset)
{
    return Program().GetTagRecord(offset);
}

ParamRecord GetParamRecord(qint32 offset)
{
    return Program().GetParamRecord(offset);
}

ValueRecord GetValueRecord(qint32 offset)
{
    return Program().GetValueRecord(offset);
}

qint32 AppendTagRecord(TagRecord &record)
{
    return Program().AppendTagRecord(record);
}

qint32 AppendParamRecord(ParamRecord &record, qint32 tagOffset)
{
    return Program().AppendParamRecord(record, tagOffset);
}

qint32 AppendValueRecord(ValueRecord &record, qint32 paramOffset)
{
    return Program().AppendValueRecord(record, paramOffset);
}

void DeleteTagRecord(const QString &tagName)
{
    Program().DeleteTagRecord(tagName);
}

void DeleteParamRecord(const QString &tagName, const QString &paramName)
{
    Program().DeleteParamRecord(tagName, paramName);
}

} // namespace PropertiesIO

} // namespace orv
