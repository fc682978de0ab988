#include "core/IniFile.h"

#include "core/AnsiText.h"
#include "core/CharSetConversion.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QStringView>

#include <algorithm>
#include <utility>

namespace orv {

namespace {

constexpr QChar Cr = u'\r';
constexpr QChar Lf = u'\n';
const QString CrLf = QStringLiteral("\r\n");

// What CreateFile writes; nothing reads it back.
const QString HeaderLine = QStringLiteral("[Orvanta]");

bool HasLineBreak(QStringView text)
{
    for (QChar ch : text)
        if (IsLineBreak(ch))
            return true;
    return false;
}

// Letter case is ignored the way the files have always been compared: both sides lower-cased
// character by character (a whole-string toLower may change the length for a few letters).
bool SameLower(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && a[i].toLower() != b[i].toLower())
            return false;
    return true;
}

// A line ends at CR LF, at a bare LF or at a bare CR. LineEnd gives the index of the break
// (or the text's size), NextLine the start of the following line.
qsizetype LineEnd(QStringView text, qsizetype pos)
{
    const QChar *data = text.data();
    const qsizetype size = text.size();
    while (pos < size && !IsLineBreak(data[pos]))
        ++pos;
    return pos;
}

qsizetype NextLine(QStringView text, qsizetype end)
{
    if (end < text.size() && text[end] == Cr)
        ++end;
    if (end < text.size() && text[end] == Lf)
        ++end;
    return end;
}

bool EndsWithLineBreak(QStringView text)
{
    return !text.isEmpty() && IsLineBreak(text.back());
}

// A section name, key or value with a line break would spill into lines of its own (a value
// "x\n[Other]\nk=v" would plant a key in another section), and a key line that starts with "["
// would end its section for every reader. Such writes are refused.
bool FitsOnItsLine(QStringView item, QStringView subItem = {}, QStringView value = {})
{
    return !HasLineBreak(item) && !HasLineBreak(subItem) && !HasLineBreak(value) && !subItem.startsWith(u'[');
}

const QString UnfitText = QStringLiteral("Nazwa lub wartość nie mieści się w jednym wierszu pliku.");

const QByteArray Utf8Mark("\xEF\xBB\xBF");

// A file that starts with the UTF-8 mark is UTF-8 (see AnsiText.h). Its bytes that are not valid
// UTF-8 are held as escape characters and written back as the same bytes, and it stays UTF-8
// when it is written again: a write changes only the line it writes.
QString DecodeIniText(const QByteArray &bytes, bool *marked)
{
    *marked = bytes.startsWith(Utf8Mark);
    if (*marked)
        return DecodeUtf8Exact(QByteArrayView(bytes).sliced(Utf8Mark.size()));
    return DecodeCp1250(bytes);
}

QByteArray EncodeIniText(const QString &text, bool marked)
{
    if (!marked) {
        // Windows-1250 while the text fits it; otherwise the file turns into marked UTF-8.
        QByteArray ansi = EncodeAnsi(text);
        if (!ansi.startsWith(Utf8Mark))
            return ansi;
    }
    return Utf8Mark + EncodeUtf8Exact(text);
}

// Where the whole-file pair finds a section and a key. A section is the line that reads
// exactly "[" name "]"; it runs up to the next line that starts with "[". A key is found only
// at the start of one of its lines, directly followed by "=".
struct Location
{
    bool sectionFound = false;
    qsizetype sectionEnd = 0;   // start of the next "[" line, or the text's size
    qsizetype keyLine = -1;     // start of the key's line, -1 when the section lacks the key
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
};

// Where the lines of the section start: after the first line that reads exactly "[" name "]";
// -1 when there is no such line.
qsizetype SectionBodyStart(QStringView text, QStringView item)
{
    if (HasLineBreak(item))
        return -1;
    const qsizetype size = text.size();
    const qsizetype headerSize = item.size() + 2;
    qsizetype pos = 0;
    while ((pos = text.indexOf(u'[', pos)) >= 0) {
        const bool lineStart = pos == 0 || IsLineBreak(text[pos - 1]);
        const qsizetype close = pos + headerSize - 1;
        if (lineStart && close < size && text[close] == u']' && (close + 1 == size || IsLineBreak(text[close + 1]))
            && SameLower(text.mid(pos + 1, item.size()), item)) {
            return NextLine(text, close + 1);
        }
        ++pos;
    }
    return -1;
}

Location Locate(QStringView text, QStringView item, QStringView subItem)
{
    Location loc;
    const qsizetype size = text.size();
    const qsizetype bodyStart = SectionBodyStart(text, item);
    if (bodyStart < 0)
        return loc;

    loc.sectionFound = true;
    const bool keyUsable = !HasLineBreak(subItem);
    const qsizetype keySize = subItem.size();
    qsizetype line = bodyStart;
    while (line < size && text[line] != u'[') {
        if (keyUsable && line + keySize < size && text[line + keySize] == u'='
            && SameLower(text.mid(line, keySize), subItem)) {
            loc.keyLine = line;
            loc.valueStart = line + keySize + 1;
            loc.valueEnd = LineEnd(text, loc.valueStart);
            return loc;
        }
        line = NextLine(text, LineEnd(text, line));
    }
    loc.sectionEnd = line;
    return loc;
}

// --- the line-based family works on the file as a list of lines, written back with CR LF ---

QList<QStringView> SplitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype end = LineEnd(text, pos);
        lines.append(text.mid(pos, end - pos));
        pos = NextLine(text, end);
    }
    return lines;
}

bool IsHeaderLine(QStringView line, QStringView item)
{
    return line.size() == item.size() + 2 && line.front() == u'[' && line.back() == u']'
        && SameLower(line.mid(1, item.size()), item);
}

// The line-based test for a key: the part before the first "=", with its blanks removed,
// equals the key. Lines without "=" are no key lines.
bool IsKeyLine(QStringView line, QStringView subItem, qsizetype *equalsAt = nullptr)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    if (equalsAt)
        *equalsAt = eq;
    return SameLower(INIFile::KillSpaces(line.left(eq).toString()), subItem);
}

// Appends the section line when no line of the text is that section's line. True when added.
bool AddItem(QString &text, const QString &item)
{
    for (QStringView line : SplitLines(text))
        if (IsHeaderLine(line, item))
            return false;
    if (!text.isEmpty() && !EndsWithLineBreak(text))
        text += CrLf;
    text += u'[' + item + u']' + CrLf;
    return true;
}

// Makes sure the section has a line for the key: "key=" goes before the line that ends the
// section, or at the end of the text. The text is rewritten with CR LF line ends unless the
// key was already there. True when rewritten.
bool AddSubItem(QString &text, const QString &item, const QString &subItem)
{
    const QList<QStringView> lines = SplitLines(text);
    QString out;
    out.reserve(text.size() + subItem.size() + 16);
    bool inserted = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        out += lines[i];
        out += CrLf;
        if (inserted || !IsHeaderLine(lines[i], item))
            continue;
        while (++i < lines.size()) {
            const QStringView line = lines[i];
            if (line.startsWith(u'[')) {
                out += subItem + u'=' + CrLf;
                out += line;
                out += CrLf;
                inserted = true;
                break;
            }
            if (IsKeyLine(line, subItem))
                return false;
            out += line;
            out += CrLf;
        }
        if (!inserted) {
            out += subItem + u'=' + CrLf;
            inserted = true;
        }
    }
    text = out;
    return true;
}

// Rewrites the text with CR LF line ends. The first key line of the section gets the new
// value after its "=" (its own key part kept), or is left out when value is null.
QString RewriteKeyLine(const QString &text, const QString &item, const QString &subItem, const QString *value)
{
    QString out;
    out.reserve(text.size() + (value ? value->size() : 0) + 16);
    bool inSection = false;
    bool done = false;
    for (QStringView line : SplitLines(text)) {
        qsizetype eq = -1;
        if (!done && inSection && line.startsWith(u'['))
            inSection = false;
        if (!done && !inSection && IsHeaderLine(line, item)) {
            inSection = true;
        } else if (!done && inSection && IsKeyLine(line, subItem, &eq)) {
            done = true;
            if (!value)
                continue;
            out += line.left(eq + 1);
            out += *value;
            out += CrLf;
            continue;
        }
        out += line;
        out += CrLf;
    }
    return out;
}

// Sets the key in the file's text as the whole-file writer does: a key that exists gets its
// new value in its place, a new key goes to the end of its section, and a missing section is
// added at the end of the text.
void PutSubItemValue(QString &text, const QString &item, const QString &subItem, const QString &value)
{
    Location loc = Locate(text, item, subItem);
    if (!loc.sectionFound) {
        // A file ending in a line break thus gets an empty line before the new section, and a
        // new file starts with one.
        text += CrLf + u'[' + item + u']' + CrLf;
        loc.sectionFound = true;
        loc.sectionEnd = text.size();
        loc.keyLine = -1;
    }

    if (loc.keyLine >= 0) {
        text.replace(loc.keyLine, loc.valueEnd - loc.keyLine, subItem + u'=' + value);
    } else {
        QString line = subItem + u'=' + value + CrLf;
        if (loc.sectionEnd == text.size() && !text.isEmpty() && !EndsWithLineBreak(text))
            line.prepend(CrLf);
        text.insert(loc.sectionEnd, line);
    }
}

} // namespace

void INIFile::Init(const QString &path)
{
    m_errorValue.clear();
    m_iniPath = path;
}

void INIFile::SetError(const QString &value)
{
    m_errorValue = value;
}

INIFile::ReadResult INIFile::ReadText(QString *text, QString *error, bool *marked) const
{
    bool utf8 = false;
    if (marked)
        *marked = false;
    if (!QFile::exists(m_iniPath))
        return ReadResult::Missing;
    // Something that is not a regular file (a FIFO, a device) reads as nothing, and is never
    // replaced by a write either.
    const std::optional<QByteArray> bytes = ReadFileBytes(m_iniPath, error);
    if (!bytes)
        return ReadResult::Failed;
    *text = DecodeIniText(*bytes, &utf8);
    if (marked)
        *marked = utf8;
    return ReadResult::Read;
}

bool INIFile::WriteText(const QString &text, bool marked)
{
    QString error;
    if (WriteFileAtomic(m_iniPath, EncodeIniText(text, marked), &error))
        return true;
    m_lastError = error;
    return false;
}

bool INIFile::LoadForRewrite(QString *text, bool *mustWrite, bool *marked)
{
    QString error;
    switch (ReadText(text, &error, marked)) {
    case ReadResult::Read:
        *mustWrite = false;
        return true;
    case ReadResult::Missing:
        // A missing file is made as CreateFile makes it, then worked on.
        *text = HeaderLine + CrLf;
        *mustWrite = true;
        return true;
    case ReadResult::Failed:
        break;
    }
    // An existing file that cannot be read is never replaced: that would lose it.
    m_lastError = error;
    return false;
}

QString INIFile::GetSubItemValue(const QString &item, const QString &subItem) const
{
    QString text;
    if (ReadText(&text, nullptr) != ReadResult::Read)
        return m_errorValue;
    const Location loc = Locate(text, item, subItem);
    if (loc.keyLine < 0)
        return m_errorValue;
    return text.mid(loc.valueStart, loc.valueEnd - loc.valueStart);
}

QStringList INIFile::NumberedSubItemValues(const QString &item, const QString &prefix, qsizetype last) const
{
    return NumberedSubItemMap(item, prefix, last).values();
}

QMap<qsizetype, QString> INIFile::NumberedSubItemMap(const QString &item, const QString &prefix, qsizetype last) const
{
    QString text;
    if (last < 1 || ReadText(&text, nullptr) != ReadResult::Read)
        return {};
    const qsizetype size = text.size();
    qsizetype line = SectionBodyStart(text, item);
    if (line < 0)
        return {};
    // By number; the first line of a key counts, as GetSubItemValue reads it.
    QMap<qsizetype, QString> values;
    const QStringView view(text);
    while (line < size && text[line] != u'[') {
        const qsizetype end = LineEnd(view, line);
        const QStringView current = view.sliced(line, end - line);
        line = NextLine(view, end);
        if (current.size() <= prefix.size() || !SameLower(current.first(prefix.size()), prefix))
            continue;
        const qsizetype equals = current.indexOf(u'=', prefix.size());
        const QStringView digits = current.sliced(prefix.size(), equals < 0 ? 0 : equals - prefix.size());
        // The number as QString::number writes it: digits only, no leading zero.
        if (digits.isEmpty() || digits.size() > 18 || digits.front() == u'0'
            || !std::all_of(digits.begin(), digits.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
            continue;
        const qsizetype number = digits.toLongLong();
        if (number <= last && !values.contains(number))
            values.insert(number, current.sliced(equals + 1).toString());
    }
    return values;
}

bool INIFile::SetSubItemValue(const QString &item, const QString &subItem, const QString &value)
{
    return SetSubItemValues({{item, subItem, value}});
}

bool INIFile::SetSubItemValues(const QList<IniEntry> &entries)
{
    for (const IniEntry &entry : entries) {
        if (!FitsOnItsLine(entry.item, entry.subItem, entry.value.value_or(QString()))) {
            m_lastError = UnfitText;
            return false;
        }
    }
    QString text;
    QString error;
    bool marked = false;
    if (ReadText(&text, &error, &marked) == ReadResult::Failed) {
        m_lastError = error;
        return false;
    }
    for (const IniEntry &entry : entries) {
        if (entry.value) {
            PutSubItemValue(text, entry.item, entry.subItem, *entry.value);
            continue;
        }
        // The line that GetSubItemValue reads goes, with its line break.
        const Location loc = Locate(text, entry.item, entry.subItem);
        if (loc.keyLine >= 0)
            text.remove(loc.keyLine, NextLine(text, loc.valueEnd) - loc.keyLine);
    }
    return WriteText(text, marked);
}

QString INIFile::GetSubItemValueSlow(const QString &item, const QString &subItem) const
{
    QString text;
    if (ReadText(&text, nullptr) != ReadResult::Read)
        return m_errorValue;
    bool found = false;
    for (QStringView line : SplitLines(text)) {
        if (!found && IsHeaderLine(line, item))
            found = true;
        qsizetype eq = -1;
        if (found && IsKeyLine(line, subItem, &eq))
            return line.mid(eq + 1).toString();
    }
    return m_errorValue;
}

bool INIFile::SetSubItemValue2(const QString &item, const QString &subItem, const QString &value)
{
    if (!FitsOnItsLine(item, subItem, value)) {
        m_lastError = UnfitText;
        return false;
    }
    QString text;
    bool mustWrite = false;
    bool marked = false;
    if (!LoadForRewrite(&text, &mustWrite, &marked))
        return false;
    AddItem(text, item);
    AddSubItem(text, item, subItem);
    return WriteText(RewriteKeyLine(text, item, subItem, &value), marked);
}

bool INIFile::RemoveSubItem(const QString &item, const QString &subItem)
{
    if (!FitsOnItsLine(item, subItem)) {
        m_lastError = UnfitText;
        return false;
    }
    QString text;
    bool mustWrite = false;
    bool marked = false;
    if (!LoadForRewrite(&text, &mustWrite, &marked))
        return false;
    AddItem(text, item);
    return WriteText(RewriteKeyLine(text, item, subItem, nullptr), marked);
}

bool INIFile::CreateItem(const QString &item)
{
    if (!FitsOnItsLine(item)) {
        m_lastError = UnfitText;
        return false;
    }
    QString text;
    bool mustWrite = false;
    bool marked = false;
    if (!LoadForRewrite(&text, &mustWrite, &marked))
        return false;
    if (AddItem(text, item))
        mustWrite = true;
    return mustWrite ? WriteText(text, marked) : true;
}

bool INIFile::CreateSubItem(const QString &item, const QString &subItem)
{
    if (!FitsOnItsLine(item, subItem)) {
        m_lastError = UnfitText;
        return false;
    }
    QString text;
    bool mustWrite = false;
    bool marked = false;
    if (!LoadForRewrite(&text, &mustWrite, &marked))
        return false;
    if (AddSubItem(text, item, subItem))
        mustWrite = true;
    return mustWrite ? WriteText(text, marked) : true;
}

bool INIFile::RemoveItems(const std::function<bool(QStringView item)> &matches)
{
    QString text;
    QString error;
    bool marked = false;
    switch (ReadText(&text, &error, &marked)) {
    case ReadResult::Missing:
        return true;
    case ReadResult::Failed:
        m_lastError = error;
        return false;
    case ReadResult::Read:
        break;
    }
    // Cut from the end, so the positions found before stay right.
    const QStringView view(text);
    QList<std::pair<qsizetype, qsizetype>> cuts;
    qsizetype cutStart = -1;
    for (qsizetype line = 0; line < view.size();) {
        const qsizetype end = LineEnd(view, line);
        const qsizetype next = NextLine(view, end);
        if (view[line] == u'[') {
            if (cutStart >= 0)
                cuts.append({cutStart, line});
            const QStringView current = view.sliced(line, end - line);
            const bool header = current.size() >= 2 && current.back() == u']';
            cutStart = header && matches(current.sliced(1, current.size() - 2)) ? line : -1;
        }
        line = next;
    }
    if (cutStart >= 0)
        cuts.append({cutStart, view.size()});
    if (cuts.isEmpty())
        return true;
    for (qsizetype i = cuts.size() - 1; i >= 0; --i)
        text.remove(cuts[i].first, cuts[i].second - cuts[i].first);
    return WriteText(text, marked);
}

bool INIFile::CreateFile()
{
    return WriteText(HeaderLine + CrLf, false);
}

QString INIFile::KillSpaces(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        if (ch != u' ')
            out += ch;
    return out;
}

} // namespace orv
