#include "spellcheck/orvdic/OrvDic.h"

#include "platform/Cp1250.h"

#include <QFile>

#include <algorithm>
#include <atomic>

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

void OrvDic::DoCheckSpelling()
{
    m_lastError.clear();
    Restart();
}

QString OrvDic::MakeSentence(const QString &s)
{
    m_lastError.clear();
    return s;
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

void OrvDic::MakeProposal(const QString & /*c*/)
{
    m_lastError.clear();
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
