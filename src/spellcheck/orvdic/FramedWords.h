#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace orv::orvdic {

// A list of words kept as one string of entries, each a blank, a word and a blank (the control's
// RecentWords and UserWords). A word is in the list when it stands framed, between two blanks,
// anywhere in the string: that is the whole rule, so text that is not a clean entry (the front
// of an entry cut off, a user dictionary written by hand) answers exactly as the string does.
// Beside the string a count of its framed words is kept, so a lookup does not search the text;
// a word that holds a blank, or an empty one, is searched for in the string itself.
class FramedWords
{
public:
    const QString &Text() const { return m_text; }
    void SetText(const QString &text);
    void Append(QStringView text);
    // Drops the first `count` characters; a word whose front is cut off no longer stands framed.
    void DropFront(qsizetype count);
    // True when " word " occurs in the text.
    bool Contains(QStringView word) const;

private:
    // Visits the words that stand framed with their leading blank at `from` or later, before
    // `to`, adding `delta` to their counts.
    void Count(qsizetype from, qsizetype to, int delta);

    QString m_text;
    QHash<QString, int> m_counts;
};

} // namespace orv::orvdic
