#pragma once

// The text of a PDF file as poppler's pdftotext reads it back: pages are separated by a form
// feed, lines by line feeds.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvtest {

inline QString PdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: ") + QString::fromUtf8(process.readAllStandardError()) + u'>';
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of pages of the text PdfText gives: pdftotext ends every page with a form feed.
inline int PdfPages(const QString &text)
{
    return static_cast<int>(text.count(QLatin1Char('\f')));
}

// The non-empty lines of the text, without the page breaks.
inline QStringList PdfLines(const QString &text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\f'));
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

} // namespace orvtest
