#include "database/reader/workbook/CompoundFile.h"

#include "core/LittleEndian.h"

#include <QList>

#include <optional>

namespace orv {

namespace {

// Sector numbers with the high bit set are no sectors (other readers take them as negative):
// the highest of them mark the ends of chains, free sectors and the sectors of the tables.
constexpr quint32 FirstMark = 0x80000000;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;

constexpr qsizetype HeaderSize = 512;
constexpr qsizetype EntrySize = 128;
constexpr int HeaderTableEntries = 109;

enum EntryType : quint8
{
    StorageEntry = 1,
    StreamEntry = 2,
    RootEntry = 5,
};

// What every sector is used for, so that no sector serves two chains.
enum class Use : quint8
{
    Free,
    Table,      // the allocation table and its extension
    Directory,
    MiniTable,
    MiniStore,  // the stream that holds the small streams
    Stream,
};

// Why the file is damaged, thrown from deep in the reading to its end.
struct Damage
{
    QString reason;
};

Damage TableDamage()
{
    return {QStringLiteral("jego tablica przydziału sektorów jest niespójna")};
}

Damage DirectoryDamage()
{
    return {QStringLiteral("spis jego strumieni jest niespójny")};
}

Damage TruncationDamage()
{
    return {QStringLiteral("urywa się przed końcem swoich danych")};
}

quint32 U32(const QByteArray &bytes, qsizetype at)
{
    return static_cast<quint32>(LittleEndianInt32At(bytes, at));
}

struct Entry
{
    QString name;
    quint8 type = 0;
    quint32 left = FreeSector;
    quint32 right = FreeSector;
    quint32 child = FreeSector;
    quint32 start = EndOfChain;
    quint64 size = 0;
};

class CompoundReader
{
public:
    explicit CompoundReader(const QByteArray &file) : m_file(file) {}

    CompoundStream Read(const QStringList &names)
    {
        CompoundStream result;
        try {
            ReadHeader();
            ReadTable();
            ReadDirectory();
            const std::optional<Entry> found = FindTopStream(names);
            if (!found) {
                result.outcome = CompoundStream::Outcome::NoSuchStream;
                return result;
            }
            result.bytes = StreamBytes(*found);
            result.outcome = CompoundStream::Outcome::Read;
        } catch (const Damage &damage) {
            result.outcome = CompoundStream::Outcome::Damaged;
            result.damage = damage.reason;
        }
        return result;
    }

private:
    void ReadHeader()
    {
        if (m_file.size() < HeaderSize)
            throw TruncationDamage();
        const quint16 version = LittleEndianUInt16At(m_file, 26);
        quint16 sectorShift = LittleEndianUInt16At(m_file, 30);
        // A sector size of neither kind is the one of the file's version; the size of the small
        // sectors is always the same.
        if (sectorShift != 9 && sectorShift != 12)
            sectorShift = version == 4 ? 12 : version == 3 ? 9 : 0;
        if (LittleEndianUInt16At(m_file, 28) != 0xFFFE || sectorShift == 0)
            throw Damage{QStringLiteral("jego nagłówek jest błędny")};
        m_version4 = version == 4;
        m_sectorSize = qsizetype(1) << sectorShift;
        // Sector n starts after n + 1 sectors' worth of bytes (the header's); a last sector cut
        // short still counts, its missing bytes are found missing where a stream needs them.
        m_sectorCount = m_file.size() <= m_sectorSize ? 0 : (m_file.size() - 1) / m_sectorSize;
        m_uses = QList<Use>(m_sectorCount, Use::Free);
        // Read as a signed number, as other readers do: a negative one puts every stream in
        // sectors of the full size.
        m_miniCutoff = LittleEndianInt32At(m_file, 56);
    }

    // The allocation table: its sectors listed in the header and in the chain of extension
    // sectors that goes on from it.
    void ReadTable()
    {
        QList<quint32> tableSectors;
        for (int index = 0; index < HeaderTableEntries; ++index)
            tableSectors.append(U32(m_file, 76 + 4 * qsizetype(index)));
        quint32 extension = U32(m_file, 68);
        const quint32 extensionCount = U32(m_file, 72);
        // Writers leave the start of a missing extension as the end of a chain, a free sector or 0.
        if (extensionCount != 0 || (extension != EndOfChain && extension != FreeSector && extension != 0)) {
            const qsizetype perSector = m_sectorSize / 4;
            while (extension != EndOfChain && extension != FreeSector) {
                Claim(extension, Use::Table);
                const qsizetype at = SectorOffset(extension);
                if (at + m_sectorSize > m_file.size())
                    throw TruncationDamage();
                for (qsizetype index = 0; index + 1 < perSector; ++index)
                    tableSectors.append(U32(m_file, at + 4 * index));
                extension = U32(m_file, at + 4 * (perSector - 1));
            }
        }
        for (const quint32 sector : tableSectors) {
            // A table sector past the end of the file leaves its part of the table out, as other
            // readers do: a chain that needs that part is found damaged where it does.
            if (sector == FreeSector || sector == EndOfChain || (sector < FirstMark && sector >= quint32(m_sectorCount)))
                continue;
            Claim(sector, Use::Table);
            const qsizetype at = SectorOffset(sector);
            if (at + m_sectorSize > m_file.size())
                continue;
            for (qsizetype offset = 0; offset < m_sectorSize; offset += 4)
                m_table.append(U32(m_file, at + offset));
        }
    }

    void ReadDirectory()
    {
        const QByteArray directory = ChainBytes(U32(m_file, 48), std::nullopt, Use::Directory);
        for (qsizetype at = 0; at + EntrySize <= directory.size(); at += EntrySize) {
            Entry entry;
            const int nameBytes = qMin<int>(LittleEndianUInt16At(directory, at + 64), 64);
            for (int offset = 0; offset + 1 < nameBytes - 1; offset += 2)
                entry.name += QChar(char16_t(LittleEndianUInt16At(directory, at + offset)));
            entry.type = static_cast<quint8>(directory.at(at + 66));
            entry.left = U32(directory, at + 68);
            entry.right = U32(directory, at + 72);
            entry.child = U32(directory, at + 76);
            entry.start = U32(directory, at + 116);
            entry.size = U32(directory, at + 120);
            // Version 3 files leave the high half of the size undefined.
            if (m_version4)
                entry.size |= quint64(U32(directory, at + 124)) << 32;
            m_entries.append(entry);
        }
        if (m_entries.isEmpty() || m_entries.first().type != RootEntry)
            throw DirectoryDamage();
    }

    // The stream of the first of `names` among the entries at the top of the directory: the
    // root's children, a tree of left and right neighbours.
    std::optional<Entry> FindTopStream(const QStringList &names)
    {
        QList<quint32> top;
        QList<bool> visited(m_entries.size(), false);
        QList<quint32> pending = {m_entries.first().child};
        while (!pending.isEmpty()) {
            const quint32 id = pending.takeLast();
            // Numbers with the high bit set (the mark of no entry among them) lead nowhere.
            if (id >= FirstMark)
                continue;
            if (id >= quint32(m_entries.size()) || visited.at(id))
                throw DirectoryDamage();
            visited[id] = true;
            top.append(id);
            pending.append(m_entries.at(id).left);
            pending.append(m_entries.at(id).right);
        }
        for (const QString &wanted : names) {
            for (const quint32 id : top) {
                const Entry &entry = m_entries.at(id);
                if (entry.name.compare(wanted, Qt::CaseInsensitive) != 0)
                    continue;
                if (entry.type != StreamEntry)
                    throw DirectoryDamage();
                return entry;
            }
        }
        return std::nullopt;
    }

    QByteArray StreamBytes(const Entry &entry)
    {
        if (entry.size > quint64(m_file.size()))
            throw TruncationDamage();
        const qsizetype size = qsizetype(entry.size);
        if (qint64(entry.size) >= m_miniCutoff)
            return ChainBytes(entry.start, size, Use::Stream);
        // A small stream lives in 64-byte sectors of the root's stream, chained by a table of
        // their own.
        // The store is its whole chain, up to the length the root gives it: some writers give
        // it a length past the sectors they wrote, which holds nothing a small stream can use
        // (a small stream whose sectors lie there is found damaged below), and its last sector
        // may end the file before its end.
        const Entry &root = m_entries.first();
        QByteArray store = ChainBytes(root.start, std::nullopt, Use::MiniStore);
        if (quint64(store.size()) > root.size)
            store.truncate(qsizetype(root.size));
        const QByteArray miniTableBytes = ChainBytes(U32(m_file, 60), std::nullopt, Use::MiniTable);
        QList<quint32> miniTable;
        for (qsizetype at = 0; at + 4 <= miniTableBytes.size(); at += 4)
            miniTable.append(U32(miniTableBytes, at));
        constexpr qsizetype MiniSize = 64;
        QByteArray bytes;
        QList<bool> used(miniTable.size(), false);
        quint32 sector = entry.start;
        while (bytes.size() < size) {
            if (sector >= quint32(miniTable.size()) || used.at(sector))
                throw TableDamage();
            used[sector] = true;
            const qsizetype at = qsizetype(sector) * MiniSize;
            if (at + qMin(MiniSize, size - bytes.size()) > store.size())
                throw m_storeCut ? TruncationDamage() : TableDamage();
            bytes += store.mid(at, qMin(MiniSize, size - bytes.size()));
            sector = miniTable.at(sector);
        }
        if (sector != EndOfChain)
            throw TableDamage();
        return bytes;
    }

    // The bytes of the chain that starts at `sector`: exactly the sectors `size` needs, or, with
    // no size, every sector up to the end of the chain.
    QByteArray ChainBytes(quint32 sector, std::optional<qsizetype> size, Use use)
    {
        QByteArray bytes;
        if (size)
            bytes.reserve(*size);
        while (!size || bytes.size() < *size) {
            if (!size && sector == EndOfChain)
                break;
            Claim(sector, use);
            const qsizetype at = SectorOffset(sector);
            const qsizetype wanted = size ? qMin(m_sectorSize, *size - bytes.size()) : m_sectorSize;
            if (at + wanted > m_file.size()) {
                // Writers end the file with the store of the small streams without the padding
                // of its last sector, as they end a big stream; what a small stream needs of the
                // missing part is found missing where it does.
                if (use != Use::MiniStore || at >= m_file.size() || sector >= quint32(m_table.size())
                    || m_table.at(sector) != EndOfChain)
                    throw TruncationDamage();
                bytes.append(m_file.constData() + at, m_file.size() - at);
                m_storeCut = true;
                return bytes;
            }
            bytes.append(m_file.constData() + at, wanted);
            if (sector >= quint32(m_table.size()))
                throw TableDamage();
            sector = m_table.at(sector);
        }
        if (sector != EndOfChain)
            throw TableDamage();
        return bytes;
    }

    // Takes a sector for one use: a number past the sectors, or a sector already in use, is a
    // damaged table (it also ends every loop of a chain).
    void Claim(quint32 sector, Use use)
    {
        if (sector >= FirstMark)
            throw TableDamage();
        if (sector >= quint32(m_sectorCount))
            throw TruncationDamage();
        if (m_uses.at(sector) != Use::Free)
            throw TableDamage();
        m_uses[sector] = use;
    }

    qsizetype SectorOffset(quint32 sector) const { return (qsizetype(sector) + 1) * m_sectorSize; }

    const QByteArray &m_file;
    bool m_version4 = false;
    qsizetype m_sectorSize = 512;
    qsizetype m_sectorCount = 0;
    qint32 m_miniCutoff = 4096;
    // The file ends inside the last sector of the store of the small streams.
    bool m_storeCut = false;
    QList<Use> m_uses;
    QList<quint32> m_table;
    QList<Entry> m_entries;
};

} // namespace

bool IsCompoundFile(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

CompoundStream ReadCompoundFileStream(const QByteArray &file, const QStringList &names)
{
    return CompoundReader(file).Read(names);
}

} // namespace orv
