#include "spellcheck/orvdic/OrvDic.h"

#include <atomic>

namespace orv {

namespace {

std::atomic<int> liveControls{0};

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

void OrvDic::AddWord(const QString & /*Word*/)
{
    m_lastError.clear();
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

bool OrvDic::IsWord(const QString & /*s*/)
{
    m_lastError.clear();
    return false;
}

void OrvDic::MakeProposal(const QString & /*c*/)
{
    m_lastError.clear();
}

void OrvDic::ReLoadIndex()
{
    m_lastError.clear();
}

void OrvDic::LoadUserDictionary()
{
}

void OrvDic::Restart()
{
    m_lastError.clear();
    m_seekInLength = 0;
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
