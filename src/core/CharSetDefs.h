#pragma once

#include <QString>

#include <array>
#include <cstdint>

class QComboBox;
class QListWidget;

namespace orv {

// One record of CharSets.Def: a character set's name and, in 20 numbered slots, the code that
// one character has in that set. Slot i stands for the same character in every record (the
// national letters), so slot i of the record "Win1250" says which character it is.
//
// On disk a record is 184 bytes, little-endian, without padding: NotFound (int16), Name (40
// bytes), Description (100 bytes), Codes (20 bytes), Chars (20 bytes), 2 filler bytes. Text
// fields are Windows-1250, padded with blanks; a character the code page cannot hold is
// written as "&#N;" before the field is padded or cut, and a field is never cut inside such a
// reference.
struct CharSetDef
{
    qint16 NotFound = 0;                 // -1 in the record LoadCharSetDef returns for an unknown name
    QString Name;                        // as stored, blanks included (use TrimFixed to compare)
    QString Description;
    std::array<quint8, 20> Codes {};     // slot 1 is Codes[0]; 0 marks an unused slot
    std::array<QChar, 20> Chars {};      // the character the dialog shows for each slot

    static constexpr int RecordSize = 184;

    bool IsFound() const { return NotFound != -1; }

    QByteArray ToBytes() const;
    static CharSetDef FromBytes(const QByteArray &record);
};

// The file is named relative to ProgramDir (callers pass "CharSets.Def"). Reading a missing
// file never creates it: it reads as a file without records. A name asked for is compared,
// without regard to case, with each record's name without its outer blanks; the name asked for
// is taken as a name field would hold it (references, cut to 40 bytes) but not trimmed.
//
// Only whole records are sets. A file that ends inside a record is damaged: that cut record is
// neither counted nor read, the next appended record is written in its place, and an error box
// names the file once (again only after the file changed).

// Writes Def over the record with the same name (without regard to case and outer blanks), or
// appends it behind the last whole record. False when the file cannot be written.
bool SaveCharSetDef(const QString &fileName, const CharSetDef &def);
CharSetDef LoadCharSetDef(const QString &fileName, const QString &name);
qint16 CountCharSetDefs(const QString &fileName);
// Index from 1; outside 1..CountCharSetDefs the record with NotFound = -1.
CharSetDef LoadCharSetDefAt(const QString &fileName, int index);
qint32 FindCharSetDef(const QString &fileName, const QString &name); // 0 when none
void FillCharSetList(QComboBox *list, const QString &fileName);
void FillCharSetList(QListWidget *list, const QString &fileName);

} // namespace orv
