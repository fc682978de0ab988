/*
 * Reads and writes the style files, which are INI text in one of two key sets. The version 1.5 set
 * keeps a counted font family list in section Font and 49 fixed section and key pairs, whose
 * values sit in Style15::values by their position in Style15ValueKeys. The old set keeps named
 * keys in section Style, three of them optional. Each reader first checks the file with
 * CanReadStyleFile, where a missing file reads as an empty style, then asks INIFile for one key at
 * a time. ReadStyleAs15 turns an old file into the 1.5 form, and the writers refuse any value
 * holding a line break before the whole file text is built and encoded.
 */
#include "styles/StyleFile.h"

#include "core/AnsiText.h"
#include "core/FileFaults.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace orv {

namespace {

// Readers and writers both look keys up by these strings, so they must match the file text
// exactly.
const QString SectionStyle = QStringLiteral("Style");
const QString SectionFont = QStringLiteral("Font");
const QString KeyVersion = QStringLiteral("Version");
const QString Version15 = QStringLiteral("1.5");
const QString KeyFamilyCount = QStringLiteral("font-family-count");
const QString KeyFamily = QStringLiteral("font-family");

// No value of a file can hold a line break, so this answer marks a key the file lacks.
const QString MissingMark = QStringLiteral("\n");

// Both writers give this reason when a value holds a line break, and they write nothing.
const QString UnfitText = QStringLiteral("Wartość stylu nie mieści się w jednym wierszu pliku.");

QList<StyleKey> MakeValueKeys()
{
    // Pairs each key of the list with the section it is read from and written under.
    const auto section = [](const QString &name, std::initializer_list<const char *> keys) {
        QList<StyleKey> list;
        for (const char *key : keys)
            list.append({name, QString::fromLatin1(key)});
        return list;
    };
    QList<StyleKey> keys;
    keys += section(QStringLiteral("Font"), {"font-size", "font-size-j", "font-style", "font-variant", "font-weight"});
    keys += section(QStringLiteral("Text"),
                    {"letter-spacing", "letter-spacing-j", "text-decoration", "vertical-align", "text-transform",
                     "text-align", "text-indent", "text-indent-j", "line-height", "line-height-j"});
    // "color" before "background-color", as every file has always had it.
    keys += section(QStringLiteral("Color&Background"),
                    {"color", "background-color", "background-image", "background-repeat", "background-attachment",
                     "background-position"});
    keys += section(QStringLiteral("Margin"),
                    {"margin-top", "margin-top-j", "margin-bottom", "margin-bottom-j", "margin-left", "margin-left-j",
                     "margin-right", "margin-right-j", "padding-top", "padding-top-j", "padding-bottom",
                     "padding-bottom-j", "padding-left", "padding-left-j", "padding-right", "padding-right-j"});
    keys += section(QStringLiteral("Border"),
                    {"border-top-width", "border-top-width-j", "border-bottom-width", "border-bottom-width-j",
                     "border-left-width", "border-left-width-j", "border-right-width", "border-right-width-j",
                     "border-color", "border-style"});
    keys += section(QStringLiteral("Calssification"), {"display", "list-style-type"});
    return keys;
}

bool HasLineBreak(const QString &text)
{
    // Either character would end the line when the file is read back, so both are refused.
    return text.contains(u'\r') || text.contains(u'\n');
}

// The number of families a count value asks for: the whole part of the number its text starts
// with; none below 1, at most MaxStyleFamilies.
int FamilyCount(const QString &value)
{
    const double count = Val(value);
    if (std::isnan(count) || count < 1)
        return 0;
    if (count >= MaxStyleFamilies)
        return MaxStyleFamilies;
    // For example "2.9" gives 2: the cast truncates, and the value is at least 1 here.
    return static_cast<int>(count);
}

QString FamilyKey(int index)
{
    return KeyFamily + QString::number(index);
}

QString KeyLine(const QString &key, const QString &value)
{
    // For example, "font-size" and "12" give "font-size=12" followed by the line end, with no
    // blanks around the "=".
    return key + u'=' + value + NL;
}

// The text of one section: an empty line, its header line, then its key lines.
QString SectionText(const QString &section)
{
    return NL + u'[' + section + u']' + NL;
}

bool WriteStyleText(const QString &path, const QString &text, QString *error)
{
    // Callers have already checked every value for line breaks, so a refused style writes nothing
    // at all.
    return WriteFileAtomic(path, EncodeAnsi(text), error);
}

} // namespace

const QList<StyleKey> &Style15ValueKeys()
{
    // Built once, on first use, and shared. A key's position in this list is its index in
    // Style15::values.
    static const QList<StyleKey> keys = MakeValueKeys();
    return keys;
}

QStringList Style15::EmptyValues()
{
    // One empty string for each of the 49 keys, so Value and SetValue find every index present.
    return QStringList(Style15ValueKeys().size(), QString());
}

QString Style15::Value(const QString &key) const
{
    const QList<StyleKey> &keys = Style15ValueKeys();
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (keys[i].key == key)
            return i < values.size() ? values[i] : QString();
    return QString();
}

bool Style15::SetValue(const QString &key, const QString &value)
{
    const QList<StyleKey> &keys = Style15ValueKeys();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i].key == key) {
            // The list is filled out to full length before the write, so a style made empty can
            // take any key. An unknown key changes nothing and returns false.
            while (values.size() < keys.size())
                values.append(QString());
            values[i] = value;
            return true;
        }
    }
    return false;
}

qint64 StyleOldColorNumber(const QString &value)
{
    // The stored decimal text is read as a number and rounded to a whole one before its bytes
    // become hex.
    return RoundHalfEven(Val(value));
}

QString StyleOldColorHex(const QString &value)
{
    // LongToHex keeps the low six digits of the number's size, in the order blue, green, red.
    return SwapRGB(LongToHex(StyleOldColorNumber(value)));
}

QString StyleOldColorValue(qint64 color)
{
    // The old set stores colours as decimal text, the form StyleOldColorNumber reads back.
    return QString::number(color);
}

bool IsStyleVersion15(const QString &versionValue)
{
    // Exact comparison, so a value such as "1.50" or "1.6" puts the file in the old set.
    return versionValue == Version15;
}

StyleKeySet StyleKeySetOf(const QString &path)
{
    INIFile ini;
    // The file is parsed here only for its version. A reader called afterwards parses it a second
    // time.
    ini.Init(path);
    return IsStyleVersion15(ini.GetSubItemValue(SectionStyle, KeyVersion)) ? StyleKeySet::Version15 : StyleKeySet::Old;
}

bool CanReadStyleFile(const QString &path, QString *error)
{
    // A missing file counts as readable, so the readers give an empty style rather than an error.
    if (!QFileInfo::exists(path))
        return true;
    // The refusal's reason is reported before any attempt to open the file.
    if (const std::optional<QString> refusal = FileRefusal(FileUse::Read, path)) {
        if (error)
            *error = *refusal;
        return false;
    }
    // The file is opened only as a test and is closed when the QFile goes out of scope.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool ReadStyle15(const QString &path, Style15 *style, QString *error)
{
    *style = Style15();
    // The style was reset just above, so a refusal leaves the caller an empty style rather than
    // stale values.
    if (!CanReadStyleFile(path, error))
        return false;
    INIFile ini;
    ini.Init(path);

    // Only font-family0 up to the count less one are read. A count of "2" reads font-family0 and
    // font-family1, and any further family keys are ignored.
    const int count = FamilyCount(ini.GetSubItemValue(SectionFont, KeyFamilyCount));
    for (int i = 0; i < count; ++i)
        style->fontFamilies.append(ini.GetSubItemValue(SectionFont, FamilyKey(i)));

    const QList<StyleKey> &keys = Style15ValueKeys();
    // Each value lands at its key's position. This indexing expects the fresh style's values to
    // hold one entry per key already.
    for (qsizetype i = 0; i < keys.size(); ++i)
        style->values[i] = ini.GetSubItemValue(keys[i].section, keys[i].key);
    return true;
}

bool ReadStyleOld(const QString &path, StyleOld *style, QString *error)
{
    *style = StyleOld();
    if (!CanReadStyleFile(path, error))
        return false;
    INIFile ini;
    ini.Init(path);
    // With the mark as the answer for a failed lookup, an absent key can be told apart from a key
    // that is present but empty.
    ini.SetError(MissingMark);
    const auto value = [&](const char *key) {
        const QString found = ini.GetSubItemValue(SectionStyle, QString::fromLatin1(key));
        return found == MissingMark ? QString() : found;
    };
    // Only the three optional keys keep their absence, so writing the style back omits them just
    // as the file did.
    const auto chosen = [&](const char *key) -> std::optional<QString> {
        const QString found = ini.GetSubItemValue(SectionStyle, QString::fromLatin1(key));
        if (found == MissingMark)
            return std::nullopt;
        return found;
    };

    style->styleName = value("StyleName");
    style->fontFamily = value("FontFamily");
    style->fontWeight = chosen("FontWeight");
    style->fontStyle = chosen("FontStyle");
    style->fontSize = value("FontSize");
    style->fontSizeType = value("FontSizeType");
    style->leading = value("Leading");
    style->leadingType = value("LeadingType");
    style->decoration = chosen("Decoration");
    style->textAlign = value("TextAlign");
    style->textIndent = value("TextIndent");
    style->textIndentType = value("TextIndentType");
    style->leftMargin = value("LeftMargin");
    style->leftMarginType = value("LeftMarginType");
    style->rightMargin = value("RightMargin");
    style->rightMarginType = value("RightMarginType");
    style->color = value("Color");
    style->backGround = value("BackGround");
    style->backGroundPicture = value("BackGroundPicture");
    return true;
}

Style15 Style15FromOld(const StyleOld &old)
{
    Style15 style;
    // The list always has one entry, even when the old family is empty, so a 1.5 file written from
    // it has a count of 1.
    style.fontFamilies = {old.fontFamily};
    style.SetValue(QStringLiteral("font-size"), old.fontSize);
    style.SetValue(QStringLiteral("font-size-j"), old.fontSizeType);
    style.SetValue(QStringLiteral("font-style"), old.fontStyle.value_or(QString()));
    style.SetValue(QStringLiteral("font-weight"), old.fontWeight.value_or(QString()));
    style.SetValue(QStringLiteral("text-decoration"), old.decoration.value_or(QString()));
    style.SetValue(QStringLiteral("text-align"), old.textAlign);
    style.SetValue(QStringLiteral("text-indent"), old.textIndent);
    style.SetValue(QStringLiteral("text-indent-j"), old.textIndentType);
    style.SetValue(QStringLiteral("line-height"), old.leading);
    style.SetValue(QStringLiteral("line-height-j"), old.leadingType);
    // Colours become "#" plus the hex digits, the same form the old set's CSS uses. The picture
    // stays exactly as stored.
    style.SetValue(QStringLiteral("color"), u'#' + StyleOldColorHex(old.color));
    style.SetValue(QStringLiteral("background-color"), u'#' + StyleOldColorHex(old.backGround));
    style.SetValue(QStringLiteral("background-image"), old.backGroundPicture);
    style.SetValue(QStringLiteral("margin-left"), old.leftMargin);
    style.SetValue(QStringLiteral("margin-left-j"), old.leftMarginType);
    style.SetValue(QStringLiteral("margin-right"), old.rightMargin);
    style.SetValue(QStringLiteral("margin-right-j"), old.rightMarginType);
    return style;
}

bool ReadStyleAs15(const QString &path, Style15 *style, QString *error)
{
    // Refusal is checked first so the key set is never looked up for a file that cannot be read,
    // and the caller gets an empty style.
    if (!CanReadStyleFile(path, error)) {
        *style = Style15();
        return false;
    }
    if (StyleKeySetOf(path) == StyleKeySet::Version15)
        return ReadStyle15(path, style, error);
    StyleOld old;
    // The old form is read in full and then converted, so the old keys that have no 1.5 key, such
    // as StyleName, are dropped.
    if (!ReadStyleOld(path, &old, error)) {
        *style = Style15();
        return false;
    }
    *style = Style15FromOld(old);
    return true;
}

QString Style15FileText(const Style15 &style)
{
    // SectionText starts with a line end, so the file opens with an empty line before "[Style]".
    QString text = SectionText(SectionStyle) + KeyLine(KeyVersion, Version15);
    text += SectionText(SectionFont) + KeyLine(KeyFamilyCount, QString::number(style.fontFamilies.size()));
    for (qsizetype i = 0; i < style.fontFamilies.size(); ++i)
        text += KeyLine(FamilyKey(static_cast<int>(i)), style.fontFamilies[i]);

    // Starting from Font, the Font keys of the list go on under the header already written after
    // the families. Each later change of section adds one header, which works because the key list
    // is grouped by section.
    QString section = SectionFont;
    const QList<StyleKey> &keys = Style15ValueKeys();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i].section != section) {
            section = keys[i].section;
            text += SectionText(section);
        }
        // A values list that is too short still writes every key, with an empty value.
        text += KeyLine(keys[i].key, i < style.values.size() ? style.values[i] : QString());
    }
    return text;
}

QString StyleOldFileText(const StyleOld &style)
{
    QString text = SectionText(SectionStyle);
    const auto line = [&](const char *key, const QString &value) { text += KeyLine(QString::fromLatin1(key), value); };
    // An absent optional value writes no line, and reading it again gives an absent value once
    // more.
    const auto chosen = [&](const char *key, const std::optional<QString> &value) {
        if (value)
            line(key, *value);
    };
    line("StyleName", style.styleName);
    line("FontFamily", style.fontFamily);
    chosen("FontWeight", style.fontWeight);
    chosen("FontStyle", style.fontStyle);
    line("FontSize", style.fontSize);
    line("FontSizeType", style.fontSizeType);
    line("Leading", style.leading);
    line("LeadingType", style.leadingType);
    chosen("Decoration", style.decoration);
    line("TextAlign", style.textAlign);
    line("TextIndent", style.textIndent);
    line("TextIndentType", style.textIndentType);
    line("LeftMargin", style.leftMargin);
    line("LeftMarginType", style.leftMarginType);
    line("RightMargin", style.rightMargin);
    line("RightMarginType", style.rightMarginType);
    line("Color", style.color);
    line("BackGround", style.backGround);
    line("BackGroundPicture", style.backGroundPicture);
    return text;
}

bool WriteStyle15(const QString &path, const Style15 &style, QString *error)
{
    bool fits = true;
    // Every family and value is checked before anything is written.
    for (const QString &family : style.fontFamilies)
        fits = fits && !HasLineBreak(family);
    for (const QString &value : style.values)
        fits = fits && !HasLineBreak(value);
    if (!fits) {
        if (error)
            *error = UnfitText;
        return false;
    }
    return WriteStyleText(path, Style15FileText(style), error);
}

bool WriteStyleOld(const QString &path, const StyleOld &style, QString *error)
{
    const QList<const QString *> texts = {
        &style.styleName, &style.fontFamily, &style.fontSize,       &style.fontSizeType,  &style.leading,
        &style.leadingType, &style.textAlign, &style.textIndent,    &style.textIndentType, &style.leftMargin,
        &style.leftMarginType, &style.rightMargin, &style.rightMarginType, &style.color,   &style.backGround,
        &style.backGroundPicture,
    };
    bool fits = true;
    for (const QString *text : texts)
        fits = fits && !HasLineBreak(*text);
    // An absent optional value is never written, so only the ones present are checked.
    for (const std::optional<QString> *chosen : {&style.fontWeight, &style.fontStyle, &style.decoration})
        fits = fits && !(*chosen && HasLineBreak(**chosen));
    if (!fits) {
        if (error)
            *error = UnfitText;
        return false;
    }
    return WriteStyleText(path, StyleOldFileText(style), error);
}

} // namespace orv
