/*
 * Imports two browsers' bookmarks into cache files, one per import, and turns a cached record back
 * into a link in the active document. An import checks its [Import] key through StartImport, which
 * also resets the cache. It then walks its source and appends each entry with
 * BookmarkCache::Append, passing the returned record number to the sink. Inserting reads that
 * record back by its remembered offset. The caches are function-local statics, so a later import
 * of the same kind replaces the earlier records.
 */
#include "site/BookmarkImport.h"

#include "core/AnsiText.h"
#include "core/CharSetConversion.h"
#include "core/FileFaults.h"
#include "core/IniFile.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "editor/FolderLists.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "platform/OrvError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <utility>

namespace orv {
namespace {

const QString FavoritesPattern = QStringLiteral("*.url");

// Writes one field as its UTF-8 byte count (4 bytes, little-endian) and then the bytes; the count
// is of bytes, not characters, so "ż" is stored as 2 followed by two bytes.
void AppendField(QByteArray &record, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    char size[4];
    qToLittleEndian<quint32>(static_cast<quint32>(bytes.size()), size);
    record.append(size, 4);
    record.append(bytes);
}

// The field at `at` of a record, moving `at` past it; nothing when the bytes end too soon.
std::optional<QString> ReadField(const QByteArray &bytes, qsizetype &at)
{
    // A negative offset, or fewer than 4 bytes left for the count, means a truncated record.
    if (at < 0 || bytes.size() - at < 4)
        return std::nullopt;
    const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at);
    at += 4;
    // Compared as 64-bit unsigned with the remaining length, never as at + size, so a corrupt
    // count near 4 billion is caught instead of wrapping.
    if (static_cast<quint64>(bytes.size() - at) < size)
        return std::nullopt;
    const QString text = QString::fromUtf8(bytes.constData() + at, static_cast<qsizetype>(size));
    at += size;
    return text;
}

void ScanFavoritesSubfolders(const QString &path, QSet<QString> &walked, QStringList &files)
{
    // Folders are identified by their canonical path, so a symbolic link back to an ancestor
    // cannot recurse forever; a path that does not exist has an empty canonical path and is
    // skipped.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || walked.contains(canonical))
        return;
    walked.insert(canonical);

    SubfolderList folders;
    folders.SetPath(path);
    // Sub-folders are walked before the folder's own files, and from last to first, which gives
    // the deepest-first order of the list.
    for (int k = folders.ListCount() - 1; k >= 0; --k)
        ScanFavoritesSubfolders(folders.List(k), walked, files);

    FileNameList names;
    names.SetPath(path);
    names.SetPattern(FavoritesPattern);
    const QString folder = WithSlash(names.Path());
    for (int k = 0; k < names.ListCount(); ++k)
        files.append(folder + names.List(k));
}

// Starts the import that [Import] `key` switches on ("true" in any case): its status text
// shows and its cache starts empty. False, with nothing done, when the key is off.
bool StartImport(const QString &key, const QString &status, BookmarkCache &cache)
{
    const QString value = MainIni.GetSubItemValue(QStringLiteral("Import"), key).trimmed();
    if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) != 0)
        return false;
    ShowBusyStatus(status);
    cache.Reset();
    return true;
}

void InsertBookmark(const BookmarkCache &cache, BookmarkTitle title, int number)
{
    const std::optional<Bookmark> bookmark = cache.Read(number);
    if (!bookmark || !CurText)
        return;
    const BookmarkLink link = LinkTexts(*bookmark, title, CurText->SelLength() > 0);
    // A double click that cannot insert leaves the document as it was, without a message.
    SkipOnError([&] { InsertTag(link.before, link.after); });
}

} // namespace

BookmarkCache::BookmarkCache(QString fileName)
    : m_fileName(std::move(fileName))
{
}

QString BookmarkCache::Path() const
{
    // Without TempDir the path is empty, so Reset removes nothing and Append raises OrvError.
    return TempDir.isEmpty() ? QString() : WithSlash(TempDir) + m_fileName;
}

void BookmarkCache::Reset()
{
    m_offsets.clear();
    m_path = Path();
    // The symbolic-link test also removes a link whose target is gone, which isFile alone would
    // not report.
    if (!m_path.isEmpty() && (QFileInfo(m_path).isFile() || QFileInfo(m_path).isSymLink()))
        QFile::remove(m_path);
}

int BookmarkCache::Append(const Bookmark &bookmark)
{
    // The path is recomputed only when Reset was never called, so records keep going to the file
    // the offsets describe even if TempDir changes later.
    if (m_path.isEmpty())
        m_path = Path();
    if (m_path.isEmpty())
        throw OrvError(QStringLiteral("Brak folderu plików tymczasowych"));
    if (const std::optional<QString> refusal = FileRefusal(FileUse::Write, m_path))
        throw OrvError(*refusal);
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw OrvError(file.errorString());
    QByteArray record;
    AppendField(record, bookmark.title);
    AppendField(record, bookmark.url);
    // The file is opened for appending, so its size before the write is where this record starts.
    // A failed or short write throws before the offset is kept, so Count stays in step with the
    // numbers already handed out.
    const qint64 offset = file.size();
    if (file.write(record) != record.size() || !file.flush())
        throw OrvError(file.errorString());
    m_offsets.append(offset);
    return Count();
}

std::optional<Bookmark> BookmarkCache::Read(int number) const
{
    if (number < 1 || number > Count())
        return std::nullopt;
    const std::optional<QByteArray> bytes = ReadFileBytes(m_path);
    if (!bytes)
        return std::nullopt;
    qsizetype at = m_offsets.at(number - 1);
    std::optional<QString> title = ReadField(*bytes, at);
    std::optional<QString> url = title ? ReadField(*bytes, at) : std::nullopt;
    if (!url)
        return std::nullopt;
    return Bookmark{*title, *url};
}

BookmarkCache &ExplorerBookmarkCache()
{
    // Created on first use and shared by the import and every later double click.
    static BookmarkCache cache(QStringLiteral("OrvantaE.tmp"));
    return cache;
}

BookmarkCache &NetscapeBookmarkCache()
{
    static BookmarkCache cache(QStringLiteral("OrvantaN.tmp"));
    return cache;
}

QStringList FavoritesFiles(const QString &folder)
{
    QSet<QString> walked;
    QStringList files;
    ScanFavoritesSubfolders(folder, walked, files);
    return files;
}

QStringList FavoritesFolders(const QString &windowsDir)
{
    if (!QFileInfo(windowsDir).isDir())
        return {};
    SubfolderList folders;
    folders.SetPath(windowsDir);
    QStringList found;
    // The names form the outer loop, so every "Ulubione" folder comes before any "Favorities" one,
    // whatever their order on disk.
    for (const char *name : {"Ulubione", "Favorities"}) {
        for (int k = 0; k < folders.ListCount(); ++k) {
            const QString path = folders.List(k);
            if (QFileInfo(path).fileName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                found.append(path);
        }
    }
    return found;
}

Bookmark ReadFavorite(const QString &path)
{
    INIFile shortcut;
    shortcut.Init(path);
    return Bookmark{QFileInfo(path).completeBaseName(), shortcut.GetSubItemValue(QStringLiteral("InternetShortcut"), QStringLiteral("Url"))};
}

QString FindBookmarkFile(const QString &folder)
{
    const QString name = QStringLiteral("Bookmark.htm");
    const QString dir = folder.isEmpty() ? QStringLiteral("/") : folder;
    const QString exact = WithSlash(dir) + name;
    // The exact name is tried first, so the folder is listed only when the case differs; among
    // several case variants, the first in name order wins.
    if (FileExists(exact))
        return exact;
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return WithSlash(dir) + entry;
    }
    return {};
}

QList<Bookmark> ParseBookmarkFile(const QString &text)
{
    // Positions found in the lowered copy hold in the text itself.
    const QString lowered = LowerKeepingPositions(text);
    QList<Bookmark> bookmarks;
    qsizetype i = lowered.indexOf(QLatin1String("href"));
    while (i >= 0) {
        const qsizetype e = text.indexOf(u'>', i);
        if (e < 0)
            break;
        const qsizetype start = std::max<qsizetype>(0, i - 10);
        const QString tag = text.mid(start, e - start + 1);
        const qsizetype lt = text.indexOf(u'<', e + 1);
        if (lt < 0)
            break;
        bookmarks.append(Bookmark{text.mid(e + 1, lt - e - 1), GetTagParam(tag, QStringLiteral("href"))});
        // The search resumes at the "<" that ended the title, so the word "href" inside a title is
        // never taken as an entry.
        i = lowered.indexOf(QLatin1String("href"), lt);
    }
    return bookmarks;
}

void ImportExplorerFavorites(const BookmarkSink &add)
{
    BookmarkCache &cache = ExplorerBookmarkCache();
    if (!StartImport(QStringLiteral("Explorer"), QStringLiteral("Importuję zakładki MS Internet Eplorera..."), cache))
        return;
    for (const QString &folder : FavoritesFolders(GetWindowsDir())) {
        for (const QString &file : FavoritesFiles(folder)) {
            const Bookmark favorite = ReadFavorite(file);
            // The record is appended before the sink sees it, so the number it gets is already
            // readable; if Append throws, this entry never reaches the sink.
            add(favorite.title, cache.Append(favorite));
        }
    }
    ShowReadyStatus();
}

void ImportNetscapeBookmarks(const BookmarkSink &add)
{
    BookmarkCache &cache = NetscapeBookmarkCache();
    if (!StartImport(QStringLiteral("Netscape"), QStringLiteral("Importuję zakładki Netscape Navigatora..."), cache))
        return;
    const QString path = FindBookmarkFile(MainIni.GetSubItemValue(QStringLiteral("Import"), QStringLiteral("NetscapePath")));
    if (path.isEmpty()) {
        // This message stays on the status bar, because the ready status is not restored on this
        // path.
        ShowBusyStatus(QStringLiteral("Brak zakładek Netscape Navigatora lub zła konfiguracja programu"));
        return;
    }
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        throw OrvError(QStringLiteral("Nie można odczytać pliku ") + path);
    for (const Bookmark &bookmark : ParseBookmarkFile(DecodeDocument(*bytes).text))
        add(bookmark.title, cache.Append(bookmark));
    ShowReadyStatus();
}

BookmarkLink LinkTexts(const Bookmark &bookmark, BookmarkTitle title, bool aroundSelection)
{
    // For example, the address a"b with the title R&D and no selection gives <A
    // HREF="a&quot;b">R&amp;D</A> for a favourite, while a bookmark-file entry keeps R&D as it
    // stands.
    const QString open = QStringLiteral("<A HREF=\"") + QuotesAsReferences(bookmark.url) + QStringLiteral("\">");
    if (aroundSelection)
        return {open, QStringLiteral("</A>")};
    const QString text = title == BookmarkTitle::PlainText ? EscapeHtmlText(bookmark.title) : bookmark.title;
    return {open + text + QStringLiteral("</A>"), QString()};
}

void InsertExplorerBookmark(int number)
{
    InsertBookmark(ExplorerBookmarkCache(), BookmarkTitle::PlainText, number);
}

void InsertNetscapeBookmark(int number)
{
    InsertBookmark(NetscapeBookmarkCache(), BookmarkTitle::PageText, number);
}

} // namespace orv
