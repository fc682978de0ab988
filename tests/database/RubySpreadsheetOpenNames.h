#pragma once

// ruby-spreadsheet's copy of a workbook of another code page than UTF-16 writes a sheet's name it
// read as the bytes of its UTF-16 taken for characters of the code page. The bytes of some names
// fit a name as the program using the gem gave it as well, and are read so (docs/workbook-reader.md,
// "Rules beyond xlrd", the gem's names): UTF-16 without a zero byte that reads as printable text,
// or that holds a unit outside the letters of U+0100-U+1FFF, the general punctuation and the
// numero sign (CJK), is read as it stands.

#include <QHash>
#include <QString>

namespace orvtest {

// By the code page of the copy, each name of the real workbooks the tests hold that is so read,
// with what it is read as and the bytes the gem stores. Listed as data, not worked out by a rule:
// a change of the reader's rule shows as a name read otherwise.
inline const QHash<QString, QString> &RubySpreadsheetOpenNameReadings(int codePage)
{
    static const QHash<QString, QString> cp1250 = {
        {QStringLiteral("中文"), QStringLiteral("-N\u2021e")}, // 2D 4E 87 65
        {QStringLiteral("性别"), QStringLiteral("'`+R")}, // 27 60 2B 52
    };
    static const QHash<QString, QString> cp1252 = {
        {QStringLiteral("中文"), QStringLiteral("-N\u2021e")}, // 2D 4E 87 65
        {QStringLiteral("性别"), QStringLiteral("'`+R")}, // 27 60 2B 52
    };
    static const QHash<QString, QString> none;
    return codePage == 1250 ? cp1250 : codePage == 1252 ? cp1252 : none;
}

} // namespace orvtest
