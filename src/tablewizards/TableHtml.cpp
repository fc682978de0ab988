#include "tablewizards/TableHtml.h"

#include "tablewizards/TableFile.h"

#include "core/AlignKeywords.h"
#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/InsertTag.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <array>
#include <memory>

namespace orv {
namespace {

const QString kNestedStart = QStringLiteral("@//{");

QString ColourText(qint32 colour)
{
    return QLatin1Char('#') + ColorToHex(colour);
}

// " NAME=\"WORD\"" for an index that names a word of the list; nothing for 0 or an index past
// the end of the list (only a damaged or foreign file holds one).
QString AlignAttribute(const char *name, const QStringList &words, int index)
{
    const QString word = AlignKeyword(words, index);
    if (index <= 0 || word.isEmpty())
        return {};
    return QString::fromLatin1(name) + QuotedAsWritten(word);
}

// A width or height as typed: written trimmed when the number it begins with is above 0.
QString SizeAttribute(const char *name, const QString &field)
{
    const QString value = TrimFixed(field);
    if (Val(value) > 0)
        return QString::fromLatin1(name) + QuotedAttributeValue(value);
    return {};
}

// One generation: the files on the way from the top table to the one being built, so that a
// table reached again through its own cells stays empty instead of growing without end, and
// every file met so far, read once: a table named in many cells, at many levels, is not read
// from disk again for each of them.
class TableTextBuilder
{
public:
    QString Table(const QString &path)
    {
        if (path.isEmpty())
            return {};
        const QString key = Key(path);
        auto found = m_read.constFind(key);
        if (found == m_read.cend())
            found = m_read.insert(key, TableFileSnapshot::Read(path));
        const std::shared_ptr<const TableFileSnapshot> table = *found;
        if (!table || m_expanding.contains(key))
            return {};
        m_expanding.append(key);
        QString text = Build(path, *table);
        m_expanding.removeLast();
        return text;
    }

private:
    static QString Key(const QString &path)
    {
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    }

    QString Build(const QString &path, const TableFileSnapshot &table)
    {
        const TableHeader &header = table.Header();
        const int columns = table.Columns();
        const int bodyRows = table.BodyRows();

        QString text = NL + QStringLiteral("<TABLE");
        if (header.Border > 0)
            text += QStringLiteral(" BORDER=") + NumToStr(header.Border);
        text += SizeAttribute(" HEIGHT=", header.Height);
        text += SizeAttribute(" WIDTH=", header.Width);
        const QString background = TrimFixed(header.BackGround);
        if (!background.isEmpty())
            text += QStringLiteral(" BACKGROUND=") + QuotedAttributeValue(background);
        if (header.BgColor >= 0)
            text += QStringLiteral(" BGCOLOR=") + QuotedAsWritten(ColourText(header.BgColor));
        text += AlignAttribute(" ALIGN=", TableAlignWords(), header.Align);
        text += AlignAttribute(" VALIGN=", TableVAlignWords(), header.VAlign);
        if (header.NoFlow == -1)
            text += QStringLiteral(" NOFLOW");
        if (header.NoWrap == -1)
            text += QStringLiteral(" NOWRAP");
        if (header.CellSpacing > 0)
            text += QStringLiteral(" CELLSPACING=") + QuotedAsWritten(NumToStr(header.CellSpacing));
        if (header.CellPadding > 0)
            text += QStringLiteral(" CELLPADDING=") + QuotedAsWritten(NumToStr(header.CellPadding));

        // Each level has its own column colours: a nested table's never reach its parent.
        std::array<QString, TableMaxColumns + 1> columnColours;
        for (int column = 1; column <= columns; ++column) {
            const TableColumnInfo info = table.ColInfo(column);
            if (info.Fill == -1)
                columnColours[column] = ColourText(info.FillColor);
        }
        text += QLatin1Char('>') + NL;

        const QString caption = TrimFixed(header.Caption);
        if (!caption.isEmpty()) {
            text += QStringLiteral(" <CAPTION");
            text += AlignAttribute(" ALIGN=", CaptionAlignWords(), header.CAlign);
            text += AlignAttribute(" VALIGN=", CaptionAlignWords(), header.CVAlign);
            text += QLatin1Char('>') + caption + QStringLiteral("</CAPTION>") + NL;
        }

        const QString headerTag = header.HeaderFirst == -1 ? QStringLiteral("TH") : QStringLiteral("TD");
        text += QStringLiteral(" <TR>") + NL;
        for (int column = 1; column <= columns; ++column)
            text += Cell(path, headerTag, table.ColHeader(column), columnColours[column]);
        text += QStringLiteral(" </TR>") + NL;

        for (int row = 1; row <= bodyRows; ++row) {
            text += QStringLiteral(" <TR>") + NL;
            for (int column = 1; column <= columns; ++column)
                text += Cell(path, QStringLiteral("TD"), table.CellInfo(column, row), columnColours[column]);
            text += QStringLiteral(" </TR>") + NL;
        }
        text += QStringLiteral("</TABLE>");
        return text;
    }

    QString Cell(const QString &tablePath, const QString &tag, const TableCellRecord &cell, const QString &columnColour)
    {
        QString text = QStringLiteral("  <") + tag;
        text += AlignAttribute(" ALIGN=", CellAlignWords(), cell.Align);
        text += AlignAttribute(" VALIGN=", CellVAlignWords(), cell.VAlign);
        const QString background = TrimFixed(cell.BackGround);
        if (!background.isEmpty())
            text += QStringLiteral(" BACKGROUND=") + QuotedAttributeValue(background);
        if (cell.BgColor > 0)
            text += QStringLiteral(" BGCOLOR=") + QuotedAsWritten(ColourText(cell.BgColor));
        else if (!columnColour.isEmpty())
            text += QStringLiteral(" BGCOLOR=") + QuotedAsWritten(columnColour);
        if (cell.NoWrap == -1)
            text += QStringLiteral(" NOWRAP");
        text += SizeAttribute(" WIDTH=", cell.Width);
        text += SizeAttribute(" HEIGHT=", cell.Height);
        if (cell.RowSpan > 0)
            text += QStringLiteral(" ROWSPAN=") + QuotedAsWritten(NumToStr(cell.RowSpan));
        if (cell.ColSpan > 0)
            text += QStringLiteral(" COLSPAN=") + QuotedAsWritten(NumToStr(cell.ColSpan));
        text += QLatin1Char('>');

        const QString content = TrimFixed(cell.Text);
        if (content.startsWith(kNestedStart))
            text += Table(NestedPath(tablePath, content));
        else
            text += content;

        text += QStringLiteral("</") + tag + QLatin1Char('>') + NL;
        return text;
    }

    // The path between "@//{" and the last character (the "}"); "" when nothing stands there.
    static QString NestedPath(const QString &tablePath, const QString &content)
    {
        if (content.size() <= kNestedStart.size() + 1)
            return {};
        const QString path = content.mid(kNestedStart.size(), content.size() - kNestedStart.size() - 1);
        if (path.trimmed().isEmpty())
            return {};
        if (QFileInfo(path).isAbsolute())
            return path;
        return QDir(QFileInfo(tablePath).absolutePath()).filePath(path);
    }

    QStringList m_expanding;
    // By the key of the path; null for a missing file or one that is no table file.
    QHash<QString, std::shared_ptr<const TableFileSnapshot>> m_read;
};

} // namespace

QString TableFileToHtml(const QString &path)
{
    TableTextBuilder builder;
    return builder.Table(path);
}

void InsertTableFile(const QString &path)
{
    ShowBusyStatus(QStringLiteral("Wstawianie tabeli..."));
    QString text;
    try {
        if (path.isEmpty() || !IsTableFile(path)) {
            ShowReadyStatus();
            Prompts().MessageBox(QStringLiteral("To nie jest plik tabeli!"), MsgBox::OkOnly, QStringLiteral("Orvanta"));
            return;
        }
        text = TableFileToHtml(path);
    } catch (const OrvError &error) {
        // Nothing half-built goes into the document; the pointer and the status come back first.
        ShowReadyStatus();
        ShowError(error.message());
        return;
    }
    InsertTagAsOneStep(text, QString());
    ShowReadyStatus();
}

} // namespace orv
