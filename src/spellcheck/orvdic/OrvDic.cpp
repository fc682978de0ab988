#include "spellcheck/orvdic/OrvDic.h"

#include "core/Collation.h"
#include "platform/Cp1250.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <span>

namespace orv {

using namespace orvdic;

namespace {

std::atomic<int> liveControls{0};

// RecentWords is cut back by this many characters from its front when it grows past its limit.
constexpr qsizetype RecentWordsLimit = 5000;
constexpr qsizetype RecentWordsCut = 50;

QString Framed(const QString &word)
{
    return u' ' + word + u' ';
}

bool HoldsDigit(const QString &s)
{
    return std::any_of(s.begin(), s.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// The characters words are made of: the unaccented letters and digits by their codes, and the
// Polish letters. Everything else (apostrophes, hyphens, other accented letters) separates words.
bool IsWordCharacter(QChar ch)
{
    const char16_t code = ch.unicode();
    if (code < 0x80)
        return (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') || (code >= u'0' && code <= u'9');
    switch (code) {
    case u'ą': case u'ę': case u'ó': case u'ś': case u'ł': case u'ż': case u'ź': case u'ć': case u'ń':
    case u'Ą': case u'Ę': case u'Ó': case u'Ś': case u'Ł': case u'Ż': case u'Ź': case u'Ć': case u'Ń':
        return true;
    default:
        return false;
    }
}

// The text in lower case with its first character in upper case.
QString SentenceCase(QStringView s)
{
    QString result = LowerCp1250(s);
    if (!result.isEmpty())
        result[0] = UpperCp1250Char(result[0]);
    return result;
}

// A replacement takes the case of the word it replaces: a capital first letter makes it a
// sentence, a word all in lower or all in upper case makes it so as well, in this order.
QString WithCaseOf(const QString &word, QString replacement)
{
    if (!word.isEmpty() && word[0] == UpperCp1250Char(word[0]))
        replacement = SentenceCase(replacement);
    if (word == LowerCp1250(word))
        replacement = LowerCp1250(replacement);
    if (word == UpperCp1250(word))
        replacement = UpperCp1250(replacement);
    return replacement;
}

// Letters and pairs of letters easily written for one another, each with its one look-alike.
struct LookAlike
{
    QStringView written;
    QStringView meant;
};

constexpr LookAlike PolishSingles[] = {
    {u"e", u"ę"}, {u"o", u"ó"}, {u"a", u"ą"}, {u"s", u"ś"}, {u"l", u"ł"},  {u"z", u"ż"},
    {u"c", u"ć"}, {u"n", u"ń"}, {u"ż", u"rz"}, {u"h", u"ch"}, {u"ć", u"ci"}, {u"u", u"ó"},
    {u"ó", u"u"}, {u"ś", u"si"}, {u"ź", u"zi"}, {u"ń", u"ni"},
};
constexpr LookAlike PolishPairs[] = {
    {u"rz", u"ż"}, {u"ch", u"h"}, {u"ci", u"ć"}, {u"si", u"ś"}, {u"zi", u"ź"}, {u"ni", u"ń"},
};
constexpr LookAlike EnglishSingles[] = {
    {u"t", u"d"}, {u"d", u"t"}, {u"v", u"w"}, {u"s", u"c"}, {u"c", u"s"}, {u"q", u"ku"},
    {u"b", u"p"}, {u"p", u"b"}, {u"a", u"e"}, {u"e", u"a"}, {u"i", u"y"}, {u"y", u"i"},
};
constexpr LookAlike EnglishPairs[] = {
    {u"ch", u"h"}, {u"ed", u"s"}, {u"ku", u"q"},
};

struct LookAlikeTables
{
    std::span<const LookAlike> singles;
    std::span<const LookAlike> pairs;
};

// The tables of a language: 1 Polish, 2 English, none for any other value.
LookAlikeTables LookAlikesOf(quint8 language)
{
    switch (language) {
    case 1:
        return {PolishSingles, PolishPairs};
    case 2:
        return {EnglishSingles, EnglishPairs};
    default:
        return {};
    }
}

// The look-alike of `written` in `table`, or a null view.
QStringView LookAlikeOf(std::span<const LookAlike> table, QStringView written)
{
    for (const LookAlike &entry : table)
        if (entry.written == written)
            return entry.meant;
    return {};
}

// `w` with its `count` characters at `at` replaced by `by`.
QString Replaced(const QString &w, qsizetype at, qsizetype count, QStringView by)
{
    return QString(w).replace(at, count, by.constData(), by.size());
}

// Holds the word file's identity for one call that looks up many words.
class HeldWordFile
{
public:
    explicit HeldWordFile(WordGroupCache &groups)
        : m_groups(groups)
        , m_before(groups.HoldIdentity(true))
    {
    }
    ~HeldWordFile() { m_groups.HoldIdentity(m_before); }
    HeldWordFile(const HeldWordFile &) = delete;
    HeldWordFile &operator=(const HeldWordFile &) = delete;

private:
    WordGroupCache &m_groups;
    bool m_before;
};

} // namespace

OrvDic::OrvDic(QObject *parent)
    : QObject(parent)
{
    ++liveControls;
}

OrvDic::~OrvDic()
{
    --liveControls;
}

int OrvDic::LiveControls()
{
    return liveControls;
}

void OrvDic::AddWord(const QString &Word)
{
    m_lastError.clear();
    const QString framed = Framed(LowerCp1250(Word));
    m_userWords.Append(framed);
    if (m_userDic.isEmpty())
        return;
    // The user's own file: appended to, and made when it is missing.
    QFile file(m_userDic);
    const QByteArray bytes = EncodeCp1250(framed);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() || !file.flush())
        m_lastError = QStringLiteral("Nie można dopisać słowa do pliku „%1”: %2").arg(m_userDic, file.errorString());
}

OrvDicDialogs &OrvDic::Dialogs()
{
    if (m_dialogs)
        return *m_dialogs;
    if (!m_ownDialogs)
        m_ownDialogs = std::make_unique<OwnDialogs>(this);
    return *m_ownDialogs;
}

void OrvDic::DoCheckSpelling()
{
    m_lastError.clear();
    Restart();
    if (!m_lastError.isEmpty())
        return;
    m_percentDone = 0;
    const HeldWordFile held(m_groups);
    // The text as the check began: a handler that sets another changes the next check, and the
    // scan never reads outside the one it walks.
    const QString text = m_textToCheck;
    const qint32 length = m_textLength;
    for (;;) {
        ++m_scanPos;
        if (m_scanPos > length) {
            emit CheckingFinished(m_readWords);
            return;
        }
        const QChar c = text.at(m_scanPos - 1);
        if (!IsWordCharacter(c)) {
            if (c == u'<')
                SkipMarkup(text);
            continue;
        }
        m_wordLength = 1;
        while (m_scanPos + m_wordLength <= length && IsWordCharacter(text.at(m_scanPos - 1 + m_wordLength)))
            ++m_wordLength;
        const QString word = text.mid(m_scanPos - 1, m_wordLength);
        ++m_readWords;
        const bool known = IsWord(word);
        if (!m_lastError.isEmpty())
            return;
        if (!known && !AskAbout(word))
            return;
        // Where the events left the word (a handler may have moved it), kept inside the text.
        m_scanPos = qint32(std::clamp<qint64>(qint64(m_scanPos) + m_wordLength - 1, 0, length));
        // A handler may have set the count to 0; the count of Restart stands in for it.
        const qint32 each = m_raiseEventEach < 1 ? 30 : m_raiseEventEach;
        if (m_readWords % each == 0) {
            m_percentDone = quint8(qint64(m_scanPos) * 100 / length);
            emit NextPartDone(m_readWords, m_percentDone);
        }
        if (m_scanPos >= length) {
            emit CheckingFinished(m_readWords);
            return;
        }
    }
}

void OrvDic::SkipMarkup(const QString &text)
{
    const qsizetype at = m_scanPos - 1;
    const bool comment = at + 2 < text.size() && text.at(at + 1) == u'!' && text.at(at + 2) == u'-';
    const qsizetype end = comment ? text.indexOf(u"->", at) : text.indexOf(u'>', at);
    // Markup that never ends runs to the end of the text: the scan goes on from there, never
    // back, and finds the text done.
    m_scanPos = end < 0 ? qint32(text.size()) : qint32(end + 1);
}

bool OrvDic::AskAbout(const QString &word)
{
    emit MissSpeldSelection(m_scanPos, m_wordLength);
    MakeProposal(word);
    if (!m_lastError.isEmpty())
        return false;
    OrvDicDialogs &dialogs = Dialogs();
    QString changeTo = word;
    switch (dialogs.NotFound(word, m_proposals, changeTo)) {
    case OrvDicDialogs::Cancel:
        if (dialogs.StopChecking()) {
            emit CheckingStoped(m_readWords, m_percentDone);
            return false;
        }
        // Not remembered: the word is asked about again where it comes back.
        return true;
    case OrvDicDialogs::Add:
        AddWord(word);
        return m_lastError.isEmpty();
    case OrvDicDialogs::Ignore:
        RememberRecentWord(LowerCp1250(word));
        return true;
    case OrvDicDialogs::Change: {
        QString was = word;
        QString shouldBe = WithCaseOf(word, changeTo);
        emit MissSpeld(was, shouldBe, m_scanPos, m_wordLength);
        return true;
    }
    default:
        return true;
    }
}

QString OrvDic::MakeSentence(const QString &s)
{
    m_lastError.clear();
    return SentenceCase(s);
}

bool OrvDic::IsWord(const QString &s)
{
    m_lastError.clear();
    // Only the first test looks at the word's case: it is looked up in lower case.
    if (m_ignoreCapitalized && s == UpperCp1250(s))
        return true;
    if (m_ignoreNumbers && HoldsDigit(s))
        return true;
    if (s.size() == 1)
        return true;
    const QString w = LowerCp1250(s);
    if (m_recentWords.Contains(w))
        return true;
    if (m_userWords.Contains(w))
        return true;

    // The key and the word as the files hold them; a character the code page cannot hold never
    // stands in them.
    qsizetype unmappable = 0;
    const QByteArray key = EncodeCp1250(Framed(UpperCp1250(s.left(2))), &unmappable);
    if (unmappable > 0)
        return false;
    const IndexEntry entry = FindIndexEntry(key);
    if (entry.end == -1)
        return false;
    const QByteArray word = EncodeCp1250(w, &unmappable);
    const std::shared_ptr<const WordGroup> group = LoadDictionaryBlock(entry);
    if (!group || unmappable > 0 || !group->Contains(word))
        return false;
    RememberRecentWord(w);
    return true;
}

void OrvDic::RememberRecentWord(const QString &word)
{
    m_recentWords.Append(Framed(word));
    if (m_recentWords.Text().size() > RecentWordsLimit)
        m_recentWords.DropFront(RecentWordsCut);
}

IndexEntry OrvDic::FindIndexEntry(QByteArrayView key) const
{
    return m_index.Find(key);
}

std::shared_ptr<const WordGroup> OrvDic::LoadDictionaryBlock(const IndexEntry &entry)
{
    return m_groups.Group(m_mainDic, entry, m_lastError);
}

bool OrvDic::Propose(const QString &candidate)
{
    if (IsWord(candidate))
        m_proposals.append(candidate);
    return m_lastError.isEmpty();
}

void OrvDic::MakeProposal(const QString &c)
{
    m_lastError.clear();
    m_proposals.clear();
    const HeldWordFile held(m_groups);
    // Every candidate is one edit of the word in lower case; the same word may come twice.
    const QString w = LowerCp1250(c);
    const qsizetype n = w.size();
    for (qsizetype i = 0; i < n; ++i)
        if (!Propose(QString(w).remove(i, 1)))
            return;
    // Two words run together: both halves of at least two letters are looked up, each one.
    for (qsizetype i = 2; i <= n - 2; ++i) {
        const QString front = w.left(i);
        const QString back = w.mid(i);
        const bool frontKnown = IsWord(front);
        if (!m_lastError.isEmpty())
            return;
        const bool backKnown = IsWord(back);
        if (!m_lastError.isEmpty())
            return;
        if (frontKnown && backKnown)
            m_proposals.append(front + u' ' + back);
    }
    for (qsizetype i = 0; i + 1 < n; ++i) {
        QString exchanged = w;
        std::swap(exchanged[i], exchanged[i + 1]);
        if (!Propose(exchanged))
            return;
    }
    const LookAlikeTables tables = LookAlikesOf(m_language);
    for (qsizetype i = 0; i < n; ++i) {
        const QStringView meant = LookAlikeOf(tables.singles, QStringView(w).mid(i, 1));
        if (!meant.isNull() && !Propose(Replaced(w, i, 1, meant)))
            return;
    }
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QStringView meant = LookAlikeOf(tables.pairs, QStringView(w).mid(i, 2));
        if (!meant.isNull() && !Propose(Replaced(w, i, 2, meant)))
            return;
    }
    SortPolish(m_proposals);
}

void OrvDic::ReLoadIndex()
{
    m_lastError.clear();
    QByteArray bytes;
    // Read-only: a missing index reads as empty, and every key is then absent.
    if (ReadDictionaryFile(m_mainIndex, bytes, m_lastError) == ReadOutcome::Failed)
        return;
    m_index.Load(bytes);
}

void OrvDic::LoadUserDictionary()
{
    if (m_userDic.isEmpty())
        return;
    // A missing user dictionary reads as empty; only AddWord makes the file.
    QByteArray bytes;
    if (ReadDictionaryFile(m_userDic, bytes, m_lastError) == ReadOutcome::Failed)
        return;
    m_userWords.SetText(DecodeCp1250(bytes));
}

void OrvDic::Restart()
{
    m_lastError.clear();
    m_seekInLength = 0;
    // Groups of another word file are never taken for this one's.
    m_groups.KeepOnly(m_mainDic);
    ReLoadIndex();
    if (!m_lastError.isEmpty())
        return;
    LoadUserDictionary();
    if (!m_lastError.isEmpty())
        return;
    m_scanPos = 0;
    m_textLength = static_cast<qint32>(m_textToCheck.size());
    m_readWords = 0;
    if (m_raiseEventEach < 1)
        m_raiseEventEach = 30;
}

} // namespace orv
