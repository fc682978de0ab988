#include "editor/AutoUpdateBlocks.h"

#include "core/DateFormat.h"
#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"

#include <QFileInfo>

#include <exception>
#include <optional>

namespace orv {

namespace {

const QString HeaderStart = QStringLiteral("<!--orvantaautoupdate");
const QString HeaderEnd = QStringLiteral("-->");
const QString ClosingMarker = QStringLiteral("<!--/orvantaautoupdate-->");

// Raised when a file vanishes between finding it and reading its details: the whole refresh is
// given up and the caller keeps the text it passed in.
struct RefreshFailed : std::exception
{
};

bool IsSeparator(QChar ch)
{
    return ch == u'/' || ch == u'\\';
}

// A relative name is taken from the program's own current folder, never from the process's
// working directory.
QString Absolute(const QString &name)
{
    if (name.startsWith(u'/'))
        return name;
    return CurrentFolder() + name;
}

// The file a file-information block names: the name itself (absolute, or relative to the current
// folder), else the name beside the document. Old documents write "\" between folders, so it
// stands for "/" here. The name keeps its letter case: the file system tells the cases apart.
std::optional<QString> ResolveFile(const QString &name, const QString &documentPath)
{
    QString file = name;
    file.replace(u'\\', u'/');
    if (!file.isEmpty() && FileExists(Absolute(file)))
        return Absolute(file);

    QString folder = GetFileDir(documentPath);
    if (folder.isEmpty()) {
        // "/page.html" lives in the root folder; a bare "page.html" in the current folder.
        const bool inRoot = !documentPath.isEmpty() && IsSeparator(documentPath.front());
        folder = inRoot ? QStringLiteral("/") : CurrentFolder();
    }
    folder.replace(u'\\', u'/');
    while (folder.endsWith(u'/'))
        folder.chop(1);
    while (file.startsWith(u'/'))
        file.remove(0, 1);
    const QString joined = Absolute(folder + u'/' + file);
    if (FileExists(joined))
        return joined;
    return std::nullopt;
}

// The value of a file-information block; nothing when its file cannot be found (the user has
// been told).
std::optional<QString> FileInfoValue(const QString &header, const QString &headerAsWritten,
                                     const QString &documentPath)
{
    // The lower-case header and the header as written hold the name at the same place, so the
    // name is read from the latter to keep the case the file system needs.
    const QString name = GetQuotedTagParam(headerAsWritten, QStringLiteral("filename"));
    const std::optional<QString> file = ResolveFile(name, documentPath);
    if (!file) {
        ShowError(QStringLiteral("Plik ") + name
                  + QStringLiteral(" nie istnieje. Informacje nie mogą zostać uaktualnione"));
        return std::nullopt;
    }

    const QFileInfo info(*file);
    if (!info.isFile())
        throw RefreshFailed();

    QString value;
    if (StrToBool(GetTagParam(header, QStringLiteral("filesize"))))
        value = FormatFileSize(static_cast<float>(info.size())) + u' ';
    const QString picture = GetQuotedTagParam(header, QStringLiteral("moddate"));
    if (!picture.isEmpty()) {
        const QDateTime modified = info.lastModified();
        if (!modified.isValid())
            throw RefreshFailed();
        value += FormatDateTime(modified, picture, DefaultKind::Date);
    }
    return value;
}

// The new value of a block, or nothing when the block is to stay as it is.
std::optional<QString> BlockValue(const QString &header, const QString &headerAsWritten,
                                  const QString &documentPath, const QDateTime &now)
{
    const QString type = GetTagParam(header, QStringLiteral("type"));
    if (type == u"date")
        return FormatDateTime(now, GetQuotedTagParam(header, QStringLiteral("format")), DefaultKind::Date);
    if (type == u"time")
        return FormatDateTime(now, GetTagParam(header, QStringLiteral("format")), DefaultKind::Time);
    if (type == u"fileinfo")
        return FileInfoValue(header, headerAsWritten, documentPath);
    return std::nullopt;
}

QString Refresh(const QString &text, const QString &path, const QDateTime &now)
{
    QString work = text;
    // Searched in instead of `work`; lowered one character at a time, so that positions agree,
    // and kept in step with every change made to `work`.
    QString lowered = LowerKeepingPositions(text);

    qsizetype start = lowered.indexOf(HeaderStart);
    while (start >= 0) {
        const qsizetype headerEnd = lowered.indexOf(HeaderEnd, start);
        if (headerEnd < 0)
            break;
        const qsizetype closing = lowered.indexOf(ClosingMarker, start);
        if (closing < 0)
            break;

        qsizetype next = closing;
        // A header left unfinished finds its first "-->" only at the end of the closing marker:
        // there is no body to replace, so the block stays as written.
        if (headerEnd < closing) {
            const QString header = lowered.mid(start, headerEnd - start);
            const QString headerAsWritten = work.mid(start, headerEnd - start);
            if (const std::optional<QString> value = BlockValue(header, headerAsWritten, path, now)) {
                const QString body = NL + *value + NL;
                const qsizetype bodyStart = headerEnd + HeaderEnd.size();
                work.replace(bodyStart, closing - bodyStart, body);
                lowered.replace(bodyStart, closing - bodyStart, LowerKeepingPositions(body));
                next = bodyStart + body.size();
            }
        }
        start = lowered.indexOf(HeaderStart, next);
    }
    return work;
}

} // namespace

QString UpdateAutoUpdateBlocks(const QString &text, const QString &path)
{
    return UpdateAutoUpdateBlocks(text, path, QDateTime::currentDateTime());
}

QString UpdateAutoUpdateBlocks(const QString &text, const QString &path, const QDateTime &now)
{
    // Most documents have no block: leave them without lowering a copy of the whole text.
    if (!text.contains(u"<!--orvantaautoupdate", Qt::CaseInsensitive))
        return text;
    try {
        return Refresh(text, path, now);
    } catch (...) {
        // Opening and saving go on with the text as it was rather than with half a refresh.
        return text;
    }
}

} // namespace orv
