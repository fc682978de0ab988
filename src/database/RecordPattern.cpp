#include "database/RecordPattern.h"

#include <array>

namespace orv {

namespace {

// The markup of a pattern read as a browser reads a page, one character of the pattern's own
// text at a time, so that each placeholder is known by the place it stands in. A value put in
// is written for its place (nothing in it ends a tag, a quote or an attribute), so it moves the
// reading on only as any text would: a value that is not empty fills the name or the value it
// stands in.
class PatternMarkup
{
public:
    // Appends the pattern's own text `literal` to `text`, following the markup.
    void Read(QStringView literal, QString &text)
    {
        qsizetype written = 0;
        for (qsizetype i = 0; i < literal.size(); ++i) {
            if (m_emptyValue && m_state == State::BeforeValue && (IsBlank(literal[i]) || literal[i] == u'>')) {
                text += literal.mid(written, i - written);
                written = i;
                CloseEmptyValue(text);
            }
            m_emptyValue = false;
            i += Step(literal, i);
        }
        text += literal.mid(written);
    }

    // The place of a placeholder that stands where the reading is.
    PatternPlace Place() const
    {
        switch (m_state) {
        case State::Data:
        case State::Comment:
        case State::BogusComment:
        case State::RawText:
            return PatternPlace::Text;
        case State::DoubleQuoted:
        case State::SingleQuoted:
            return PatternPlace::QuotedValue;
        default:
            return PatternPlace::InTag;
        }
    }

    // A placeholder's value has been appended to `text`, from `before` on.
    void ReadValue(const QString &text, qsizetype before)
    {
        if (text.size() == before) {
            // Nothing yet stands in the value after "=": whatever follows decides.
            if (m_state == State::BeforeValue)
                m_emptyValue = true;
            return;
        }
        m_emptyValue = false;
        switch (m_state) {
        case State::TagOpen:
        case State::EndTagOpen:
            m_startTag = m_state == State::TagOpen;
            m_state = State::TagName;
            m_rawName.clear();
            break;
        case State::TagName:
            // A name made of a value names no element whose text is not markup.
            m_rawName.clear();
            break;
        case State::BeforeName:
        case State::AfterName:
        case State::AfterQuotedValue:
        case State::SelfClosing:
            m_state = State::Name;
            break;
        case State::BeforeValue:
            m_state = State::UnquotedValue;
            break;
        case State::Comment:
            m_dashes = 0;
            break;
        default:
            break;
        }
    }

    // The end of the record's pattern.
    void End(QString &text)
    {
        if (m_emptyValue && m_state == State::BeforeValue)
            CloseEmptyValue(text);
        m_emptyValue = false;
    }

private:
    enum class State
    {
        Data,
        TagOpen,           // after "<"
        EndTagOpen,        // after "</"
        TagName,
        BeforeName,        // blanks before an attribute's name
        Name,              // an attribute's name
        AfterName,         // blanks after it
        BeforeValue,       // after "=" and the blanks after it
        DoubleQuoted,
        SingleQuoted,
        UnquotedValue,
        AfterQuotedValue,
        SelfClosing,       // after "/" in a tag
        Comment,           // "<!--" up to "-->"
        BogusComment,      // "<!", "<?" or "</" that starts no tag, up to ">"
        RawText,           // the text of SCRIPT, STYLE and their kind, up to its end tag
    };

    // The blanks of markup.
    static bool IsBlank(QChar ch)
    {
        return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u'\f';
    }

    static bool IsAsciiLetter(QChar ch)
    {
        return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
    }

    // Elements whose text is not markup: it runs to their end tag.
    static bool IsRawTextElement(const QString &name)
    {
        static const std::array<QLatin1StringView, 9> names = {
            QLatin1StringView("script"), QLatin1StringView("style"),   QLatin1StringView("xmp"),
            QLatin1StringView("iframe"), QLatin1StringView("noembed"), QLatin1StringView("noframes"),
            QLatin1StringView("textarea"), QLatin1StringView("title"), QLatin1StringView("plaintext"),
        };
        for (const QLatin1StringView raw : names) {
            if (name == raw)
                return true;
        }
        return false;
    }

    // An unquoted value left empty by the values put in, with a blank or ">" after it: written as
    // "" (a value of nothing), so that a browser does not take what follows for the value.
    void CloseEmptyValue(QString &text)
    {
        text += QStringLiteral("\"\"");
        m_state = State::AfterQuotedValue;
        m_emptyValue = false;
    }

    void EndTag()
    {
        m_state = m_startTag && IsRawTextElement(m_rawName) ? State::RawText : State::Data;
        if (m_state == State::Data)
            m_rawName.clear();
    }

    // Reads the character at `i`; returns how many characters after it it read too.
    qsizetype Step(QStringView literal, qsizetype i)
    {
        const QChar ch = literal[i];
        switch (m_state) {
        case State::Data:
            if (ch == u'<')
                m_state = State::TagOpen;
            return 0;
        case State::TagOpen:
            if (IsAsciiLetter(ch)) {
                m_state = State::TagName;
                m_startTag = true;
                m_rawName = ch.toLower();
            } else if (ch == u'/') {
                m_state = State::EndTagOpen;
            } else if (ch == u'!') {
                if (literal.mid(i + 1, 2) == u"--") {
                    m_state = State::Comment;
                    m_dashes = 2;  // "<!-->" ends at once
                    return 2;
                }
                m_state = State::BogusComment;
            } else if (ch == u'?') {
                m_state = State::BogusComment;
            } else {
                m_state = State::Data;
                return Step(literal, i);
            }
            return 0;
        case State::EndTagOpen:
            if (IsAsciiLetter(ch)) {
                m_state = State::TagName;
                m_startTag = false;
                m_rawName.clear();
            } else {
                m_state = ch == u'>' ? State::Data : State::BogusComment;
            }
            return 0;
        case State::TagName:
            if (IsBlank(ch))
                m_state = State::BeforeName;
            else if (ch == u'/')
                m_state = State::SelfClosing;
            else if (ch == u'>')
                EndTag();
            else if (m_startTag && !m_rawName.isEmpty())
                m_rawName += ch.toLower();
            return 0;
        case State::BeforeName:
            if (ch == u'/')
                m_state = State::SelfClosing;
            else if (ch == u'>')
                EndTag();
            else if (!IsBlank(ch))
                m_state = State::Name;
            return 0;
        case State::Name:
            if (IsBlank(ch))
                m_state = State::AfterName;
            else if (ch == u'/')
                m_state = State::SelfClosing;
            else if (ch == u'=')
                m_state = State::BeforeValue;
            else if (ch == u'>')
                EndTag();
            return 0;
        case State::AfterName:
            if (ch == u'/')
                m_state = State::SelfClosing;
            else if (ch == u'=')
                m_state = State::BeforeValue;
            else if (ch == u'>')
                EndTag();
            else if (!IsBlank(ch))
                m_state = State::Name;
            return 0;
        case State::BeforeValue:
            if (ch == u'"')
                m_state = State::DoubleQuoted;
            else if (ch == u'\'')
                m_state = State::SingleQuoted;
            else if (ch == u'>')
                EndTag();
            else if (!IsBlank(ch))
                m_state = State::UnquotedValue;
            return 0;
        case State::DoubleQuoted:
            if (ch == u'"')
                m_state = State::AfterQuotedValue;
            return 0;
        case State::SingleQuoted:
            if (ch == u'\'')
                m_state = State::AfterQuotedValue;
            return 0;
        case State::UnquotedValue:
            if (IsBlank(ch))
                m_state = State::BeforeName;
            else if (ch == u'>')
                EndTag();
            return 0;
        case State::AfterQuotedValue:
        case State::SelfClosing:
            if (IsBlank(ch)) {
                m_state = State::BeforeName;
            } else if (ch == u'/') {
                m_state = State::SelfClosing;
            } else if (ch == u'>') {
                EndTag();
            } else {
                m_state = State::BeforeName;
                return Step(literal, i);
            }
            return 0;
        case State::Comment:
            if (ch == u'>' && m_dashes >= 2)
                m_state = State::Data;
            else
                m_dashes = ch == u'-' ? m_dashes + 1 : 0;
            return 0;
        case State::BogusComment:
            if (ch == u'>')
                m_state = State::Data;
            return 0;
        case State::RawText: {
            // Only the element's own end tag ends its text.
            const qsizetype after = i + 2 + m_rawName.size();
            if (ch == u'<' && m_rawName != u"plaintext" && literal.mid(i + 1, 1) == u"/"
                && literal.mid(i + 2, m_rawName.size()).compare(m_rawName, Qt::CaseInsensitive) == 0
                && after < literal.size() && (IsBlank(literal[after]) || literal[after] == u'/' || literal[after] == u'>')) {
                m_state = State::TagOpen;
                m_rawName.clear();
            }
            return 0;
        }
        }
        return 0;
    }

    State m_state = State::Data;
    bool m_startTag = false;
    // The name of the start tag being read, in small letters, while it may be a raw-text
    // element's; then the name of that element while its text is read.
    QString m_rawName;
    int m_dashes = 0;           // the "-" just read in a comment
    bool m_emptyValue = false;  // values put in right after "=" were all empty
};

} // namespace

void AppendPatternRecord(QString &text, const QString &pattern,
                         const std::function<void(QString &text, const QString &name, PatternPlace place)> &appendField)
{
    PatternMarkup markup;
    qsizetype scan = 0;
    while (scan < pattern.size()) {
        const qsizetype open = pattern.indexOf(QLatin1Char('{'), scan);
        if (open < 0)
            break;
        // A brace that nothing closes starts no placeholder: the rest is literal text.
        const qsizetype close = pattern.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        markup.Read(QStringView(pattern).mid(scan, open - scan), text);
        const qsizetype before = text.size();
        appendField(text, pattern.mid(open + 1, close - open - 1), markup.Place());
        markup.ReadValue(text, before);
        scan = close + 1;
    }
    markup.Read(QStringView(pattern).mid(scan), text);
    markup.End(text);
    text += QStringLiteral("\r\n");
}

} // namespace orv
