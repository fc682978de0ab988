#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orv {

// The editing control's whole text as one string, brought up to date only when it is read.
//
// Edits are noted as stretches of the cached string that no longer hold: each stretch is
// [startOld, endOld) of the cache and holds `lengthNew` characters of the text now. Reading the
// text copies each stretch from the document into the cache, so the cost of a read is that of
// the stretches plus one move of the string's tail per stretch, however large the text. Edits
// that touch or overlap join into one stretch; too many stretches, or stretches covering much
// of the text, make the next read take the whole text afresh.
class TextCache
{
public:
    void Reset(const QString &text);
    void NoteEdit(qsizetype start, qsizetype removed, qsizetype inserted);

    // Reads exact [start, end) of the text as it is now, from the document.
    using Reader = std::function<QString(qsizetype start, qsizetype end)>;
    // The whole text: the cache mended with `read`, or `rebuild()` when that is cheaper.
    QString Text(const Reader &read, const std::function<QString()> &rebuild);
    // Text [start, end) when the cache holds it unchanged (it lies outside every stretch).
    std::optional<QString> Mid(qsizetype start, qsizetype end) const;

private:
    struct Stretch
    {
        qsizetype startOld = 0;
        qsizetype endOld = 0;
        qsizetype lengthNew = 0;

        qsizetype Growth() const { return lengthNew - (endOld - startOld); }
    };

    QString m_text;
    bool m_valid = true;
    std::vector<Stretch> m_stretches;   // in text order, none touching another
};

} // namespace orv
