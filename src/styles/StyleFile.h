#pragma once

#include "styles/StyleCss.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orv {

// A saved style file in its two key sets, as plain records that the style creators fill from
// their controls and read back into them. A file is written whole, so it holds exactly the keys
// of the one save; it is read key by key (INIFile: a key counts only at the start of its line,
// so "color" is never answered by "background-color").

// One key of a style file, spelt as the files hold it.
struct StyleKey
{
    QString section;
    QString key;
};

// --- the version 1.5 key set --------------------------------------------------------------

// More families than this are not read (a hand-edited count far above the names stored).
inline constexpr int MaxStyleFamilies = 1000;

// The keys that follow the font family list, in the order they are written: font-size,
// font-size-j, ... list-style-type (49 keys; with Version, the count and the family list the
// set has 52 rows). The unit of a value is its key with "-j" appended.
const QList<StyleKey> &Style15ValueKeys();

struct Style15
{
    QStringList fontFamilies;
    // One value for each key of Style15ValueKeys(), in that order.
    QStringList values = EmptyValues();

    // The value of a key of Style15ValueKeys() (spelt as there); "" for any other name.
    QString Value(const QString &key) const;
    // False, with nothing changed, for a name that is not a value key.
    bool SetValue(const QString &key, const QString &value);

    static QStringList EmptyValues();
};

// --- the old key set ----------------------------------------------------------------------

// All nineteen keys lie in section Style. Colours are packed numbers, red + 256 x green +
// 65536 x blue, in decimal. FontWeight, FontStyle and Decoration are written only when the
// creator's box has an item chosen (a value, possibly empty); read back, they are there only
// when the file holds them.
struct StyleOld
{
    QString styleName;
    QString fontFamily;
    std::optional<QString> fontWeight;
    std::optional<QString> fontStyle;
    QString fontSize;
    QString fontSizeType;
    QString leading;
    QString leadingType;
    std::optional<QString> decoration;
    QString textAlign;
    QString textIndent;
    QString textIndentType;
    QString leftMargin;
    QString leftMarginType;
    QString rightMargin;
    QString rightMarginType;
    QString color;
    QString backGround;
    QString backGroundPicture;
};

// The packed colour of an old-set value: the number its text starts with (0 when none), rounded.
qint64 StyleOldColorNumber(const QString &value);
// Six upper-case hexadecimal digits red, green, blue of an old-set colour value; only the low
// 24 bits of the number's size count.
QString StyleOldColorHex(const QString &value);
// The value an old-set file stores for a packed colour.
QString StyleOldColorValue(qint64 color);

// --- files --------------------------------------------------------------------------------

// The key set of a file by its version key; a missing or unreadable file is of the old set.
StyleKeySet StyleKeySetOf(const QString &path);
bool IsStyleVersion15(const QString &versionValue);

// Whether the style file can be read. A missing file can: it reads as a style without values,
// and reading never creates it. A file (or folder) there that cannot be opened cannot; *error
// then gets the system's reason.
bool CanReadStyleFile(const QString &path, QString *error = nullptr);

// The readers. False, with the reason in *error, when the file cannot be read; a missing file
// gives a style without values (no family for the version 1.5 set).
bool ReadStyle15(const QString &path, Style15 *style, QString *error = nullptr);
bool ReadStyleOld(const QString &path, StyleOld *style, QString *error = nullptr);

// An old-set style in version 1.5 values: one family (possibly empty), colours "#" and six
// hexadecimal digits, the keys that have a counterpart copied, the rest empty.
Style15 Style15FromOld(const StyleOld &old);
// Reads a file of either set into version 1.5 values.
bool ReadStyleAs15(const QString &path, Style15 *style, QString *error = nullptr);

// The whole text of a file of each set: a leading empty line, the sections in order with an
// empty line before each further section, one line per key, CR LF line ends.
QString Style15FileText(const Style15 &style);
QString StyleOldFileText(const StyleOld &style);

// The writers: the file is written whole afresh (through a temporary file, so a failed write
// leaves the old file as it was), in Windows-1250, or as UTF-8 when a value needs it. False,
// with the reason in *error, when it could not be written, or when a value holds a line break,
// which the file's lines have no room for (nothing is written then).
bool WriteStyle15(const QString &path, const Style15 &style, QString *error = nullptr);
bool WriteStyleOld(const QString &path, const StyleOld &style, QString *error = nullptr);

} // namespace orv
