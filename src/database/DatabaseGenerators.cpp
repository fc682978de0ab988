#include "database/DatabaseGenerators.h"

#include "core/DialogHelpers.h"
#include "core/FileFaults.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "database/DataSource.h"
#include "database/RecordPattern.h"

#include <QFile>

#include <functional>
#include <optional>

namespace orv {

OpenedSource::OpenedSource() = default;
OpenedSource::OpenedSource(OpenedSource &&) noexcept = default;
OpenedSource &OpenedSource::operator=(OpenedSource &&) noexcept = default;
OpenedSource::~OpenedSource()
{
    records.reset();
    database.reset();
}

OpenedSource OpenSourceRecordset(const DatabaseSource &source)
{
    OpenedSource opened;
    switch (SourceKindOf(source.connect)) {
    case SourceKind::Access:
        opened.database = OpenDatabase(source.path, QString());
        opened.records = opened.database->OpenRecordset(source.table);
        break;
    case SourceKind::Excel:
        opened.database = OpenDatabase(source.path, source.connect);
        opened.records = opened.database->OpenRecordset(source.table);
        break;
    case SourceKind::Folder: {
        // A file of the root folder has no text before its "/"; a bare name lies in the
        // program's current folder.
        QString folder = GetFileDir(source.path);
        if (folder.isEmpty())
            folder = source.path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : CurrentFolder();
        opened.database = OpenDatabase(folder, source.connect);
        opened.records = opened.database->OpenRecordset(GetFileName(source.path));
        break;
    }
    }
    return opened;
}

void AppendFieldValue(QString &text, const Recordset *records, const QString &name, PatternPlace place)
{
    if (!records)
        return;
    try {
        // A value read from a database is text, never markup of the page it goes into, also
        // inside an attribute of the user's pattern.
        const QString value = FieldValueText(records->Value(name));
        text += place == PatternPlace::InTag ? EscapeHtmlUnquotedValue(value) : EscapeHtmlValue(value);
    } catch (const OrvError &error) {
        // A field that cannot be read leaves its place empty; a value lost in part must be said.
        if (error.number() == DbValueNotWhole)
            throw;
    }
}

namespace dbgenerators {

const QString NL = QStringLiteral("\r\n");

// One generator run: the source, the buffer file and the failure to be reported. A failure of the
// reading ends the walk; any failure of the reading or of the buffer refuses the run, as its text
// is not the whole table.
class GeneratorFrame
{
public:
    using RecordText = std::function<void(QString &text, GeneratorFrame &frame)>;

    explicit GeneratorFrame(const DatabaseSource &source)
        : m_source(source)
    {
    }

    // Appends a value of the current record, written for its place.
    void AppendField(QString &text, const QString &name, PatternPlace place = PatternPlace::Text)
    {
        try {
            AppendFieldValue(text, m_opened.records.get(), name, place);
        } catch (const OrvError &error) {
            // Its place stays empty as any unreadable field's; the first such loss is kept for
            // the report, which a later value read does not clear.
            if (!m_notWhole)
                m_notWhole = error;
        }
    }

    std::optional<QString> Run(const QString &opening, const RecordText &record, const QString *closing)
    {
        try {
            m_opened = OpenSourceRecordset(m_source);
        } catch (const OrvError &error) {
            m_opened = OpenedSource();
            Pend(error);
        }
        OpenBuffer();

        QString text = opening;
        int counter = 0;
        while (m_opened.records && !AtEnd()) {
            ++counter;
            // Each record's number is the status text; the screen shows it as often as it can
            // follow, not once per record, which would take longer than reading the records.
            ShowBusyProgress(QStringLiteral("Wstawiam bazę danych...rekord ") + NumToStr(counter));
            record(text, *this);
            bool moved = true;
            try {
                m_opened.records->MoveNext();
            } catch (const OrvError &error) {
                Pend(error);
                moved = false;
            }
            Write(text);
            text.clear();
            if (!moved)
                break;
        }

        m_opened = OpenedSource();
        if (closing) {
            text += *closing;
            Write(text);
        }

        const QString result = ReadBack();
        if (m_refused || m_notWhole) {
            QString message = QStringLiteral("Błąd podczas analizowania bazy danych");
            if (m_pendingError)
                message = MessageWithReason(message, *m_pendingError);
            if (m_notWhole)
                message = MessageWithReason(message, *m_notWhole);
            ShowError(message);
        }
        if (m_refused)
            return std::nullopt;
        return result;
    }

private:
    // A failure of the reading of the table, kept with its reason for the report.
    void Pend(const OrvError &error)
    {
        Fail();
        m_pendingError = error;
    }

    // A failure of the run: whatever is read after it, the text is not whole and is refused.
    void Fail() { m_refused = true; }

    bool AtEnd()
    {
        try {
            return m_opened.records->AtEnd();
        } catch (const OrvError &error) {
            Pend(error);
            return true;
        }
    }

    // A buffer file left by an earlier run is deleted; one that is not there is no failure.
    void OpenBuffer()
    {
        m_buffer.setFileName(TempFile);
        if (QFile::exists(TempFile) && !QFile::remove(TempFile))
            Fail();
        if (FileRefusal(FileUse::Write, TempFile)) {
            Fail();
            return;
        }
        if (!m_buffer.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Fail();
    }

    // One write: the text and CR LF, in UTF-8 so that every character of the data comes back.
    // The file's own buffer gathers the writes of many records into one of the system's; a
    // write the system refuses is found when the buffer goes out, at the latest before reading
    // back.
    void Write(const QString &text)
    {
        if (!m_buffer.isOpen()) {
            Fail();
            return;
        }
        if (FileWriteFailure(TempFile) != 0) {
            Fail();
            return;
        }
        const QByteArray bytes = (text + NL).toUtf8();
        if (m_buffer.write(bytes) != bytes.size())
            Fail();
    }

    QString ReadBack()
    {
        const bool written = m_buffer.isOpen();
        if (written) {
            if (!m_buffer.flush())
                Fail();
            m_buffer.close();
        }
        ShowBusyStatus(QStringLiteral("Odczyt bufora..."));
        // A buffer that could not be made holds nothing of this run.
        if (!written)
            return QString();
        if (FileRefusal(FileUse::Read, TempFile)) {
            Fail();
            return QString();
        }
        QFile file(TempFile);
        if (!file.open(QIODevice::ReadOnly)) {
            Fail();
            return QString();
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            Fail();
        return QString::fromUtf8(bytes);
    }

    DatabaseSource m_source;
    OpenedSource m_opened;
    QFile m_buffer;
    std::optional<OrvError> m_pendingError;  // the failure of the reading
    bool m_refused = false;                  // a failure of the reading or of the buffer
    std::optional<OrvError> m_notWhole;      // the first value that could not be read whole
};

} // namespace dbgenerators

std::optional<QString> GenerateTableFast(const DatabaseSource &source, const QStringList &fields, bool header)
{
    using dbgenerators::NL;
    QString opening = QStringLiteral("<TABLE>") + NL;
    if (header) {
        opening += QStringLiteral(" <TR>") + NL;
        for (const QString &field : fields)
            opening += QStringLiteral("  <TH>") + EscapeHtmlValue(field) + QStringLiteral("</TH>") + NL;
        opening += QStringLiteral(" </TR>") + NL;
    }
    const QString closing = QStringLiteral("</TABLE>");
    dbgenerators::GeneratorFrame frame(source);
    return frame.Run(
        opening,
        [&fields](QString &text, dbgenerators::GeneratorFrame &f) {
            text += QStringLiteral(" <TR>") + NL;
            for (const QString &field : fields) {
                text += QStringLiteral("  <TD>");
                f.AppendField(text, field);
                text += QStringLiteral("</TD>") + NL;
            }
            text += QStringLiteral(" </TR>") + NL;
        },
        &closing);
}

std::optional<QString> GenerateBlockFast(const DatabaseSource &source, const QStringList &fields, int n)
{
    using dbgenerators::NL;
    dbgenerators::GeneratorFrame frame(source);
    return frame.Run(
        QStringLiteral("<HR SIZE=3>") + NL,
        [&fields, n](QString &text, dbgenerators::GeneratorFrame &f) {
            text += QStringLiteral("<CENTER>");
            // A leading position without a field keeps only its blank.
            for (int i = 0; i < n; ++i) {
                if (i < fields.size())
                    f.AppendField(text, fields.at(i));
                text += QLatin1Char(' ');
            }
            text += QStringLiteral("</CENTER>") + NL + QStringLiteral("<CENTER>");
            int placed = 0;
            for (qsizetype i = n; i < fields.size(); ++i) {
                ++placed;
                f.AppendField(text, fields.at(i));
                text += QLatin1Char(' ');
                if (placed == 2) {
                    text += QStringLiteral("</CENTER>") + NL + QStringLiteral("<CENTER>");
                    placed = 0;
                }
            }
            text += QStringLiteral("</CENTER>") + NL;
            text += QStringLiteral(" <HR SIZE=3>") + NL;
        },
        nullptr);
}

std::optional<QString> UserDefinedFast(const DatabaseSource &source, const QString &pattern)
{
    dbgenerators::GeneratorFrame frame(source);
    return frame.Run(
        QString(),
        [&pattern](QString &text, dbgenerators::GeneratorFrame &f) {
            AppendPatternRecord(text, pattern, [&f](QString &t, const QString &name, PatternPlace place) {
                f.AppendField(t, name, place);
            });
        },
        nullptr);
}

} // namespace orv
