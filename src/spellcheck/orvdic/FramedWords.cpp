#include "spellcheck/orvdic/FramedWords.h"

namespace orv::orvdic {

void FramedWords::SetText(const QString &text)
{
    m_text = text;
    m_counts.clear();
    Count(0, m_text.size(), 1);
}

void FramedWords::Append(QStringView text)
{
    // Words before the last blank keep their frames; the run after it, open until now, may be
    // closed by the new text, so counting starts again at that blank.
    const qsizetype from = qMax<qsizetype>(0, m_text.lastIndexOf(u' '));
    m_text += text;
    Count(from, m_text.size(), 1);
}

void FramedWords::DropFront(qsizetype count)
{
    count = qMin(count, m_text.size());
    // A word whose leading blank goes with the front is no longer framed; every later one is.
    Count(0, count, -1);
    m_text.remove(0, count);
}

bool FramedWords::Contains(QStringView word) const
{
    if (word.isEmpty() || word.contains(u' ')) {
        QString framed;
        framed.reserve(word.size() + 2);
        framed += u' ';
        framed += word;
        framed += u' ';
        return m_text.contains(framed);
    }
    const auto found = m_counts.constFind(word.toString());
    return found != m_counts.constEnd() && found.value() > 0;
}

void FramedWords::Count(qsizetype from, qsizetype to, int delta)
{
    const qsizetype size = m_text.size();
    const QChar *text = m_text.constData();
    for (qsizetype blank = from; blank < to; ++blank) {
        if (text[blank] != u' ')
            continue;
        qsizetype end = blank + 1;
        while (end < size && text[end] != u' ')
            ++end;
        if (end == blank + 1 || end == size)
            continue;
        const QString word(text + blank + 1, end - blank - 1);
        auto &counted = m_counts[word];
        counted += delta;
        if (counted <= 0)
            m_counts.remove(word);
        blank = end - 1;
    }
}

} // namespace orv::orvdic
