#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace orv {

// The tag-definition file Orvanta.tpf: which tags the program can edit attribute by attribute,
// and what each attribute (parameter) is.
//
// A binary file of fixed-length records written one after another, without header, padding or
// type marker. A record is addressed by its 1-based byte offset (the record at offset p starts
// at byte p - 1); 0 means none, and only the link that leads to an offset says what kind of
// record lies there. The tag chain starts with the record at offset 1 and follows Next; a
// tag's parameters hang off FirstParam, a parameter's stored values off FirstValue. Records
// are only appended (at file length + 1) and rewritten in place; a deletion only unlinks, so
// the file never shrinks.
//
// Integers are little-endian; texts are Windows-1250 of fixed length, padded with blanks. A
// character the code page cannot hold is written as "&#N;" before the field is padded or cut,
// and a field is never cut inside such a reference. A text field whose first two bytes are NUL
// was never written and reads as empty (TrimFixed).

// What a parameter is (ParamRecord::Kind). The stored byte may hold other values; they
// contribute nothing anywhere.
enum class ParamKind : quint8 {
    Color = 0,      // "Kolor": one ValueRecord, the default text
    Text = 1,       // "Tekst": one ValueRecord, the default text
    List = 2,       // "Lista": one ValueRecord per list entry
    ListFile = 3,   // "Lista z pliku": the lines of Listy/<ListName>.lst
    Flag = 4,       // "Przełącznik": the bare attribute name
    Font = 5,       // "Fonty": a font name
    Event = 6,      // "Zdarzenie": a script handler
    Style = 7,      // "Styl": not an attribute; the tag takes a CSS class or style
};

// The picker behind a row's button in the tag-properties dialog (ParamRecord::DialogType).
enum class ParamDialogType : quint8 {
    Color = 0,      // "Kolor"
    GraphicFile = 1, // "Pliki graficzne"
    HtmlFile = 2,   // "Pliki HTML"
    AnyFile = 3,    // "Wszystkie pliki"
};

// The texts hold the whole field as stored, padding included (TrimFixed gives the value); a
// record read and written back gives the same bytes.
struct TagRecord
{
    QString Name;               // 40 bytes
    qint32 Next = 0;
    qint32 FirstParam = 0;
    QByteArray Reserved;        // 40 bytes that nothing reads; written as zeros when empty

    static constexpr int Size = 88;
    QByteArray ToBytes() const;
    static TagRecord FromBytes(const QByteArray &bytes);
};

struct ParamRecord
{
    QString Name;               // 40 bytes
    qint32 Next = 0;
    qint32 FirstValue = 0;
    quint8 Kind = 0;            // a ParamKind
    quint8 DialogType = 0;      // a ParamDialogType
    qint16 DialogVisible = 0;   // -1 true, 0 false: the row has a picker button
    QString ListName;           // 128 bytes: list file Listy/<ListName>.lst of kind 3
    QString Info;               // 255 bytes: help text

    static constexpr int Size = 435;
    QByteArray ToBytes() const;
    static ParamRecord FromBytes(const QByteArray &bytes);
};

struct ValueRecord
{
    QString Text;               // 128 bytes
    qint32 Next = 0;

    static constexpr int Size = 132;
    QByteArray ToBytes() const;
    static ValueRecord FromBytes(const QByteArray &bytes);
};

// The bytes of a fixed-length text field: references for what Windows-1250 lacks, cut between
// characters (never inside a reference) and padded with blanks.
QByteArray EncodeFixedField(const QString &text, int width);

// Every tag of a tag-definition file that it defines whole, read at once (ReadAllTags).
struct TagDefinitionTable
{
    // The offset of each tag's first parameter (0 for none) by the lower-cased trimmed name of
    // the tag; of tags of the same name the first the chain reaches that could be read. A tag
    // whose parameter or value chains cannot be read whole is not in it. Only the offset is
    // kept: many tags may hang off one long chain, which is read for the tag asked about.
    QHash<QString, qint32> firstParams;
    // The file as it was read, and its path for the messages of a walk.
    QByteArray bytes;
    QString path;
    // What kept the file from being read whole: the message naming the file and the reason,
    // empty when every tag was read.
    QString damage;

    // Whether the table holds the tag named `tagName` (matched as TagDefinitionFile matches
    // names), and its parameters in chain order (none for a tag the table does not hold).
    bool Holds(const QString &tagName) const;
    std::vector<ParamRecord> Params(const QString &tagName) const;
};

// The operations on one tag-definition file. Every call opens the file, does its work and
// closes it; nothing is kept between calls, so each call sees the file as it is.
//
// Names are matched without regard to case: the name asked for, lower-cased as given (not
// trimmed), against the lower-cased trimmed name of the record.
//
// Reading never creates the file: a missing file holds no tag. Appending creates it. A damaged
// file (a link to an offset outside the file, a record cut short by the end of the file, a
// chain that comes back to a record it passed) is refused with an OrvError whose message says
// so in Polish; so is a file that cannot be opened or written. Nothing is written then.
class TagDefinitionFile
{
public:
    explicit TagDefinitionFile(QString path);

    const QString &Path() const { return m_path; }

    // "True" when the name without leading blanks is not empty and GetTagFirstParam of the
    // name is not 0, else "False" (an empty or blank name reads nothing).
    QString IsDefinedTag(const QString &tagName) const;
    // FirstParam of the matching tag; 0 when none matches or it has no parameters.
    qint32 GetTagFirstParam(const QString &tagName) const;
    // Offset of the matching TagRecord (1 for the first tag); 0 when none matches.
    qint32 FindTagRecord(const QString &tagName) const;

    // The tag's parameters in chain order (none for an unknown tag), and the values of a chain
    // that starts at `firstValue` (none for 0); each read in one go, guarded like every walk.
    std::vector<ParamRecord> GetParamChain(const QString &tagName) const;
    std::vector<ValueRecord> GetValueChain(qint32 firstValue) const;

    // Every tag of the chain with its parameters, the file read in one go and checked as every
    // walk checks it. Nothing is thrown: a tag whose own chains are broken is left out and the
    // walk goes on with the next tag; a broken tag chain ends the walk with the tags read so
    // far. A file that exists but holds no record, or cannot be read, is damage too; a missing
    // file is an empty table without damage.
    TagDefinitionTable ReadAllTags() const;

    // The records at offsets taken from links of the right kind.
    TagRecord GetTagRecord(qint32 offset) const;
    ParamRecord GetParamRecord(qint32 offset) const;
    ValueRecord GetValueRecord(qint32 offset) const;

    // Each writes the record at the end of the file and links it at the end of its chain: the
    // tag chain, the parameter chain of the tag at `tagOffset`, the value chain of the
    // parameter at `paramOffset`. The record's own links are set to 0 first (in the caller's
    // copy too). Returns the offset written. Names are not checked for duplicates.
    qint32 AppendTagRecord(TagRecord &record) const;
    qint32 AppendParamRecord(ParamRecord &record, qint32 tagOffset) const;
    qint32 AppendValueRecord(ValueRecord &record, qint32 paramOffset) const;

    // Unlink a tag, or one parameter of a tag; nothing happens when no name matches. The first
    // tag of the file and the first parameter of a tag cannot be unlinked: the error box says
    // "Ten znacznik nie może zostać usunięty" or "Ten parametr nie może zostać usunięty" and
    // nothing changes. Unlinked records stay in the file.
    void DeleteTagRecord(const QString &tagName) const;
    void DeleteParamRecord(const QString &tagName, const QString &paramName) const;

private:
    QString m_path;
};

// A number that changes with every write made through these operations in this run, so that
// a reader keeping what it read can tell that the file changed even when its size and time
// stayed the same.
quint64 TagDefinitionWriteCount();

// The same operations on ProgramDir + "Orvanta.tpf", the program's tag-definition file.
namespace PropertiesIO {

QString TagDefinitionPath();
TagDefinitionFile Program();

QString IsDefinedTag(const QString &tagName);
qint32 GetTagFirstParam(const QString &tagName);
qint32 FindTagRecord(const QString &tagName);
TagRecord GetTagRecord(qint32 offset);
ParamRecord GetParamRecord(qint32 offset);
ValueRecord GetValueRecord(qint32 offset);
qint32 AppendTagRecord(TagRecord &record);
qint32 AppendParamRecord(ParamRecord &record, qint32 tagOffset);
qint32 AppendValueRecord(ValueRecord &record, qint32 paramOffset);
void DeleteTagRecord(const QString &tagName);
void DeleteParamRecord(const QString &tagName, const QString &paramName);

} // namespace PropertiesIO

} // namespace orv
