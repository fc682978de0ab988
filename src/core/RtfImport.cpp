#include "core/RtfImport.h"

#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <limits>

namespace orv {

QString NumToBase2(qint64 value, int radix, int digits)
{
    return NumToBase(value, radix, digits);
}

QString ByteToHex(qint64 value)
{
    return NumToBase2(value, 16, 2);
}

namespace {

// A text character of the document as the page holds it: the markup characters as references.
void AppendEscaped(QString &out, QChar ch)
{
    switch (ch.unicode()) {
    case u'<': out += QStringLiteral("&lt;"); break;
    case u'>': out += QStringLiteral("&gt;"); break;
    case u'&': out += QStringLiteral("&amp;"); break;
    case u'"': out += QStringLiteral("&quot;"); break;
    default: out += ch;
    }
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Destinations whose text is not part of what the reader sees: header tables that are not
// needed, document information, pictures and objects, field instructions, the running heads
// and feet, and the tables later writers add.
const QSet<QString> &SkippedDestinations()
{
    static const QSet<QString> names = {
        QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict"), QStringLiteral("nonshppict"),
        QStringLiteral("object"), QStringLiteral("objdata"), QStringLiteral("fldinst"), QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"), QStringLiteral("revtbl"), QStringLiteral("rsidtbl"),
        QStringLiteral("filetbl"), QStringLiteral("header"), QStringLiteral("headerl"), QStringLiteral("headerr"),
        QStringLiteral("headerf"), QStringLiteral("footer"), QStringLiteral("footerl"), QStringLiteral("footerr"),
        QStringLiteral("footerf"), QStringLiteral("themedata"), QStringLiteral("colorschememapping"),
        QStringLiteral("datastore"), QStringLiteral("latentstyles"), QStringLiteral("xmlnstbl"),
        QStringLiteral("generator"), QStringLiteral("pgdsctbl"), QStringLiteral("private"),
        QStringLiteral("bkmkstart"), QStringLiteral("bkmkend"), QStringLiteral("xe"), QStringLiteral("tc"),
        QStringLiteral("txe"), QStringLiteral("pn"), QStringLiteral("shpinst"), QStringLiteral("mmathPr"),
    };
    return names;
}

// The HTML size for a size in points; 0 for a size below 1 point, which keeps the size in force.
int HtmlSize(int points)
{
    if (points < 1)
        return 0;
    if (points <= 7)
        return 0;
    if (points <= 10)
        return 1;
    if (points <= 12)
        return 2;
    if (points <= 16)
        return 3;
    if (points <= 22)
        return 4;
    if (points <= 28)
        return 5;
    if (points <= 32)
        return 6;
    return 7;
}

class RtfConverter
{
public:
    explicit RtfConverter(const QByteArray &source) : m_src(source) {}

    QString Convert(const QString &title)
    {
        m_out = QStringLiteral("<HTML>") + NL + QStringLiteral(" <HEAD>") + NL + QStringLiteral("  <TITLE>");
        for (QChar ch : title)
            AppendEscaped(m_out, ch);
        m_out += QStringLiteral("</TITLE>") + NL + QStringLiteral("  <META NAME=") + Quote + QStringLiteral("Generator")
                 + Quote + QStringLiteral(" CONTENT=") + Quote + QStringLiteral("Orvanta ") + VersionText() + Quote
                 + QStringLiteral(">") + NL + QStringLiteral(" </HEAD>") + NL + QStringLiteral(" <BODY>");
        m_groups.append(Group());
        Run();
        m_out += NL + QStringLiteral("</BODY>") + NL + QStringLiteral("</HTML>");
        return m_out;
    }

private:
    enum class Dest { Body, FontTable, ColourTable };

    // What a brace group inherits from the group around it.
    struct Group
    {
        Dest dest = Dest::Body;
        bool skip = false;
        int uc = 1;   // fallback characters behind a \u escape
    };

    // What ends an open tag: its group (character formatting), its group or its paragraph (a
    // heading), or its paragraph alone (an alignment, which outlives the group it was set in).
    enum class Scope { Group, Heading, Alignment };

    // An open tag. Tags are kept in the order they were opened and always closed in the reverse
    // order; to end one below others, those above it are closed first and opened again after
    // it. A tag is also closed, and opened again inside the next cell, when a table cell ends:
    // `written` says whether its start tag stands open in the page at this point.
    struct Closing
    {
        QString open;
        QString text;
        int depth = 0;
        Scope scope = Scope::Group;
        bool written = false;
    };

    static constexpr int kMaxClosing = 40;

    Group &Top() { return m_groups.last(); }
    bool InBody() { return !Top().skip && Top().dest == Dest::Body; }

    void Run()
    {
        const qsizetype n = m_src.size();
        while (m_pos < n) {
            const char c = m_src[m_pos];
            if (c == '{') {
                ++m_pos;
                m_fallback = 0;
                OpenGroup();
            } else if (c == '}') {
                ++m_pos;
                m_fallback = 0;
                CloseGroup();
            } else if (c == '\\') {
                ControlToken();
            } else {
                ++m_pos;
                // Line ends of the file are not text: writers break long lines anywhere.
                if (c == '\r' || c == '\n')
                    continue;
                m_groupStart = false;
                if (m_fallback > 0) {
                    --m_fallback;
                    continue;
                }
                if (c == '\t')
                    Tab();
                else if (c != '\0')
                    AddChar(Cp1250Char(static_cast<unsigned char>(c)));
            }
        }
    }

    void OpenGroup()
    {
        ++m_depth;
        m_groups.append(Top());
        m_groupStart = true;
        if (Top().dest == Dest::FontTable)
            StoreFont();
    }

    void CloseGroup()
    {
        m_groupStart = false;
        const Group ended = Top();
        if (m_groups.size() > 1)
            m_groups.removeLast();
        if (ended.dest == Dest::FontTable)
            StoreFont();
        if (!ended.skip && ended.dest == Dest::Body)
            EndTags([this](const Closing &entry) { return entry.depth == m_depth && entry.scope != Scope::Alignment; });
        --m_depth;
    }

    void ControlToken()
    {
        const qsizetype n = m_src.size();
        ++m_pos;   // the backslash
        if (m_pos >= n)
            return;
        const char c = m_src[m_pos];
        const bool first = m_groupStart;
        m_groupStart = false;
        if (IsAsciiLetter(c)) {
            const qsizetype start = m_pos;
            while (m_pos < n && IsAsciiLetter(m_src[m_pos]) && m_pos - start < 32)
                ++m_pos;
            const QString word = QString::fromLatin1(m_src.constData() + start, m_pos - start).toLower();
            bool hasParam = false;
            qint64 param = 0;
            bool negative = false;
            if (m_pos < n && m_src[m_pos] == '-' && m_pos + 1 < n && IsDigit(m_src[m_pos + 1])) {
                negative = true;
                ++m_pos;
            }
            while (m_pos < n && IsDigit(m_src[m_pos])) {
                hasParam = true;
                if (param < std::numeric_limits<int>::max())
                    param = param * 10 + (m_src[m_pos] - '0');
                ++m_pos;
            }
            if (m_pos < n && m_src[m_pos] == ' ')
                ++m_pos;   // the blank that ends a control word belongs to it
            param = qMin<qint64>(param, std::numeric_limits<int>::max());
            const int value = static_cast<int>(negative ? -param : param);
            if (word == u"bin") {
                // Raw binary data follows: never text, never control words.
                m_pos = qMin(n, m_pos + qMax(0, value));
                return;
            }
            if (m_fallback > 0) {
                --m_fallback;
                return;
            }
            if (first && SkippedDestinations().contains(word)) {
                Top().skip = true;
                return;
            }
            if (first && word == u"fonttbl") {
                Top().dest = Dest::FontTable;
                return;
            }
            if (first && word == u"colortbl") {
                Top().dest = Dest::ColourTable;
                m_colourIndex = 0;
                ResetColour();
                return;
            }
            Word(word, hasParam, value);
            return;
        }
        ++m_pos;
        if (c == '\'') {
            if (m_pos + 2 > n) {
                m_pos = n;
                return;
            }
            const int high = HexValue(m_src[m_pos]);
            const int low = HexValue(m_src[m_pos + 1]);
            m_pos += 2;
            if (m_fallback > 0) {
                --m_fallback;
                return;
            }
            if (high >= 0 && low >= 0 && (high || low))
                AddChar(Cp1250Char(static_cast<unsigned char>(high * 16 + low)));
            return;
        }
        if (c == '\r' || c == '\n') {
            // A backslash before a line end is a paragraph mark.
            if (m_fallback > 0) {
                --m_fallback;
                return;
            }
            if (InBody())
                Paragraph();
            return;
        }
        if (m_fallback > 0) {
            --m_fallback;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            AddChar(QLatin1Char(c));
            break;
        case '*':
            // An ignorable destination: none of them holds text for the page.
            if (first)
                Top().skip = true;
            break;
        case '~':
            AddMarkup(Nbsp);
            break;
        case '_':
            AddChar(QLatin1Char('-'));
            break;
        default:
            break;   // optional hyphen, index and formula symbols: nothing to show
        }
    }

    // A control word with its parameter (0 when it has none).
    void Word(const QString &word, bool hasParam, int value)
    {
        if (word == u"uc") {
            Top().uc = qBound(0, value, 16);
            return;
        }
        if (word == u"u") {
            if (Top().skip)
                return;
            const int code = value < 0 ? value + 65536 : value;
            if (code > 0 && code < 65536)
                AddChar(QChar(static_cast<char16_t>(code)));
            m_fallback = Top().uc;
            return;
        }
        if (Top().skip)
            return;
        if (Top().dest == Dest::FontTable) {
            if (word == u"f") {
                StoreFont();
                m_fontNumber = value;
                m_fontName.clear();
            }
            return;
        }
        if (Top().dest == Dest::ColourTable) {
            if (word == u"red")
                m_red = value;
            else if (word == u"green")
                m_green = value;
            else if (word == u"blue")
                m_blue = value;
            else
                return;
            m_colourSet = true;
            return;
        }
        BodyWord(word, hasParam, value);
    }

    void BodyWord(const QString &word, bool hasParam, int value)
    {
        const bool off = hasParam && value == 0;
        if (word == u"trowd") {
            // Writers repeat a row's definition before its end: that is no new row.
            if (!m_inRow) {
                SuspendTags();
                m_out += m_tableOpen ? QStringLiteral("<TR> <TD>") : QStringLiteral("<TABLE WIDTH=100% BORDER=1> <TR> <TD>");
                m_out += NL;
                m_tableOpen = true;
                m_inRow = true;
                m_inCell = true;
            }
            m_cellCount = 0;
        } else if (word == u"cell") {
            if (m_inRow) {
                // A row may end more cells than it defines: each of them is a cell of its own.
                OpenCell();
                --m_cellCount;
                EndCell(m_cellCount > 0);
            }
        } else if (word == u"row") {
            if (m_inRow) {
                // A row that defines more cells than it ends: its last cell ends with it.
                if (m_inCell)
                    EndCell(false);
                m_out += QStringLiteral("</TR>") + NL;
                m_inRow = false;
            }
        } else if (word == u"par") {
            Paragraph();
        } else if (word == u"line") {
            m_out += BR + NL;
        } else if (word == u"tab") {
            Tab();
        } else if (word == u"qc") {
            Align(QStringLiteral("<CENTER>"), QStringLiteral("</CENTER>"));
        } else if (word == u"qj") {
            Align(QStringLiteral("<P ALIGN=LEFT>"), QStringLiteral("</P>"));
        } else if (word == u"qr") {
            Align(QStringLiteral("<P ALIGN=RIGHT>"), QStringLiteral("</P>"));
        } else if (word == u"b") {
            Style(off, QStringLiteral("<B>"), QStringLiteral("</B>"));
        } else if (word == u"i") {
            Style(off, QStringLiteral("<I>"), QStringLiteral("</I>"));
        } else if (word == u"ul") {
            Style(off, QStringLiteral("<U>"), QStringLiteral("</U>"));
        } else if (word == u"ulnone") {
            Style(true, QStringLiteral("<U>"), QStringLiteral("</U>"));
        } else if (word == u"strike") {
            Style(off, QStringLiteral("<STRIKE>"), QStringLiteral("</STRIKE>"));
        } else if (word == u"plain") {
            // Character formatting back to the default: what this group opened ends here.
            EndTags([this](const Closing &entry) { return entry.depth == m_depth && entry.scope == Scope::Group; });
        } else if (word == u"emdash") {
            AddChar(QChar(0x2014));
        } else if (word == u"endash") {
            AddChar(QChar(0x2013));
        } else if (word == u"bullet") {
            AddChar(QChar(0x2022));
        } else if (word == u"lquote") {
            AddChar(QChar(0x2018));
        } else if (word == u"rquote") {
            AddChar(QChar(0x2019));
        } else if (word == u"ldblquote") {
            AddChar(QChar(0x201C));
        } else if (word == u"rdblquote") {
            AddChar(QChar(0x201D));
        } else if (word == u"outlinelevel") {
            // An outline level is how today's writers mark a heading paragraph.
            if (value >= 0 && value <= 5)
                Heading(value + 1);
        }

        if (word.startsWith(u's'))
            m_contentStarted = true;
        if (word == u"s" && value >= 250 && value <= 255)
            Heading(256 - value);
        else if (word == u"cellx")
            ++m_cellCount;
        else if (word == u"f")
            FontTag(QStringLiteral("FACE=") + Quote + m_fonts.value(value).toHtmlEscaped() + Quote);   // no quote ends it
        else if (word == u"cf")
            FontTag(QStringLiteral("COLOR=") + Quote + QStringLiteral("#") + m_colours.value(value) + Quote);
        else if (word == u"fs") {
            const int points = value / 2;
            if (points >= 1)
                m_htmlSize = HtmlSize(points);
            FontTag(QStringLiteral("SIZE=") + Quote + QString::number(m_htmlSize) + Quote);
        }
    }

    // A paragraph mark: a line break, then the paragraph's alignment and heading end. The mark
    // that follows a table's last row ends the table instead.
    void Paragraph()
    {
        if (m_tableOpen && !m_inRow) {
            CloseTable();
            return;
        }
        m_out += BR + NL;
        EndParagraphTags();
    }

    void CloseTable()
    {
        m_out += QStringLiteral("</TABLE>");
        m_tableOpen = false;
    }

    void EndParagraphTags()
    {
        EndTags([](const Closing &entry) { return entry.scope != Scope::Group; });
    }

    // Whether a tag opened now stands where text may: outside a table or inside one of its
    // cells, not between the cells and rows.
    bool InTextPlace() const { return !m_tableOpen || m_inCell; }

    // Ends the cell open in the row and, when the row defines `another`, opens the next one.
    // What the paragraph set ends with the cell; the character formatting is closed in it and
    // opened again before the next text, in the cell that holds it.
    void EndCell(bool another)
    {
        EndParagraphTags();
        SuspendTags();
        m_out += (another ? QStringLiteral("</TD> <TD>") : QStringLiteral("</TD>")) + NL;
        m_inCell = another;
    }

    // Opens a cell for content that comes after the row's cells have ended.
    void OpenCell()
    {
        if (!m_inRow || m_inCell)
            return;
        m_out += QStringLiteral(" <TD>") + NL;
        m_inCell = true;
    }

    // Closes every open tag, the last opened first, keeping them in force: they are opened again
    // before the next text (ResumeTags), so a tag that ends first gives no empty pair.
    void SuspendTags()
    {
        for (qsizetype i = m_closing.size() - 1; i >= 0; --i) {
            if (m_closing[i].written) {
                m_out += m_closing[i].text;
                m_closing[i].written = false;
            }
        }
    }

    // Opens again, in their order, the tags that are in force but not open in the page, where
    // text may stand.
    void ResumeTags()
    {
        if (!InTextPlace())
            return;
        for (Closing &entry : m_closing) {
            if (!entry.written) {
                m_out += entry.open;
                entry.written = true;
            }
        }
    }

    // Ends the tags that `ends` picks. The tags opened after the first of them are closed
    // before it and stay in force, to be opened again before the next text, so that no two tags
    // cross.
    template <typename Pick>
    void EndTags(const Pick &ends)
    {
        qsizetype first = 0;
        while (first < m_closing.size() && !ends(m_closing[first]))
            ++first;
        if (first == m_closing.size())
            return;
        for (qsizetype i = m_closing.size() - 1; i >= first; --i) {
            Closing &entry = m_closing[i];
            if (entry.written)
                m_out += entry.text;
            entry.written = false;
        }
        for (qsizetype i = m_closing.size() - 1; i >= first; --i) {
            if (ends(m_closing[i]))
                m_closing.removeAt(i);
        }
    }

    void Align(const QString &open, const QString &close)
    {
        // An alignment still open is closed first, so that no tag is left open.
        EndTags([](const Closing &entry) { return entry.scope == Scope::Alignment; });
        Record(open, close, Scope::Alignment);
        m_contentStarted = true;
    }

    // Opens a tag closed where its scope ends, after the tags in force that are not open at this
    // point. With the closing stack full the tag is left out, so that every tag written is
    // closed. Between the cells of a table it is opened before the next text, in its cell.
    bool Record(const QString &open, const QString &close, Scope scope = Scope::Group)
    {
        if (m_closing.size() >= kMaxClosing)
            return false;
        m_closing.append({open, close, m_depth, scope, false});
        ResumeTags();
        return true;
    }

    // A style switched on is recorded; switched off (b0, i0, ul0, ulnone, strike0) it closes the
    // last one open in this group.
    void Style(bool off, const QString &open, const QString &close)
    {
        m_contentStarted = true;
        if (!off) {
            Record(open, close);
            return;
        }
        for (qsizetype i = m_closing.size() - 1; i >= 0; --i) {
            if (m_closing[i].depth == m_depth && m_closing[i].text == close) {
                const Closing *last = &m_closing[i];
                EndTags([last](const Closing &entry) { return &entry == last; });
                return;
            }
        }
    }

    void Heading(int level)
    {
        m_contentStarted = true;
        for (const Closing &entry : std::as_const(m_closing))
            if (entry.scope == Scope::Heading)
                return;   // one heading per paragraph
        Record(QStringLiteral("<H%1>").arg(level), QStringLiteral("</H%1>").arg(level), Scope::Heading);
    }

    // A font face, colour or size: a FONT tag closed with the group once the content has
    // started, a default-setting tag before it.
    void FontTag(const QString &attribute)
    {
        if (m_contentStarted)
            Record(QStringLiteral("<FONT ") + attribute + QStringLiteral(">"), QStringLiteral("</FONT>"));
        else
            m_out += QStringLiteral("<basfont_ ") + attribute + QStringLiteral(">");
    }

    void Tab()
    {
        // Keeps apart the words a tab stop separates (a title and its page number).
        AddChar(QLatin1Char(' '));
    }

    // A character of the text.
    void AddChar(QChar ch)
    {
        if (Top().skip)
            return;
        if (Top().dest == Dest::FontTable) {
            if (ch == u';')
                StoreFont();
            else
                m_fontName += ch;
            return;
        }
        if (Top().dest == Dest::ColourTable) {
            if (ch == u';') {
                if (m_colourSet)
                    m_colours.insert(m_colourIndex, ByteToHex(m_red) + ByteToHex(m_green) + ByteToHex(m_blue));
                ++m_colourIndex;
                ResetColour();
            }
            return;
        }
        BeforeText(ch == u' ');
        AppendEscaped(m_out, ch);
    }

    // Markup written for the text (a non-breaking space).
    void AddMarkup(const QString &markup)
    {
        if (!InBody())
            return;
        BeforeText(false);
        m_out += markup;
    }

    // `blank`: the text is a blank, which between a row's cells is only spacing.
    void BeforeText(bool blank)
    {
        // Text after a table's last row is no part of the table.
        if (m_tableOpen && !m_inRow)
            CloseTable();
        else if (!blank)
            OpenCell();
        ResumeTags();
        m_contentStarted = true;
    }

    void StoreFont()
    {
        const QString name = m_fontName.trimmed();
        if (m_fontNumber >= 0 && !name.isEmpty() && !m_fonts.contains(m_fontNumber))
            m_fonts.insert(m_fontNumber, name);
        m_fontName.clear();
    }

    void ResetColour()
    {
        m_red = m_green = m_blue = 0;
        m_colourSet = false;
    }

    const QByteArray &m_src;
    qsizetype m_pos = 0;
    QString m_out;
    QList<Group> m_groups;
    int m_depth = 1;
    bool m_groupStart = false;
    int m_fallback = 0;
    QList<Closing> m_closing;
    QHash<int, QString> m_fonts;
    QHash<int, QString> m_colours;
    int m_fontNumber = -1;
    QString m_fontName;
    int m_colourIndex = 0;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colourSet = false;
    bool m_tableOpen = false;
    bool m_inRow = false;
    bool m_inCell = false;
    int m_cellCount = 0;
    bool m_contentStarted = false;
    int m_htmlSize = 0;
};

} // namespace

QString RtfToHtml(const QByteArray &rtf, const QString &title)
{
    return RtfConverter(rtf).Convert(title);
}

QString ImportRtfFile(const QString &path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes) {
        ShowError(QStringLiteral("Nie można odczytać pliku ") + path + QStringLiteral(" !"));
        return QString();
    }
    return RtfToHtml(*bytes, path);
}

} // namespace orv
