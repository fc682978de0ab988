#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orv {

// The bookmarks of two outside browsers, read at every start of the program: the favourites
// (shortcut files "*.url" under the folders "Ulubione" and "Favorities" of the configuration
// folder) and the bookmark file "Bookmark.htm" of the folder [Import] NetscapePath. Each import
// keeps its entries in a cache file of its own in TempDir and hands each new entry's title and
// record number to whoever shows the list; a double click on an entry asks for the link of its
// record. Nothing here touches a widget.

// One entry: the title shown in the list and the address its link points to, both whole.
struct Bookmark
{
    QString title;
    QString url;

    bool operator==(const Bookmark &) const = default;
};

// The cache file of one import, internal to the run. One record per entry, numbered from 1 in
// the order the entries were added: the title and then the address, each a 32-bit
// little-endian byte count followed by that many bytes of UTF-8. The file has no header; the
// records' offsets are kept in memory by number, so only this object can read its file.
class BookmarkCache
{
public:
    explicit BookmarkCache(QString fileName);

    // TempDir followed by the file name.
    QString Path() const;
    // Starts an empty cache: the file is removed and the records forgotten.
    void Reset();
    // Appends a record and returns its number. A file that cannot be written raises OrvError,
    // which ends the import that adds it.
    int Append(const Bookmark &bookmark);
    // The record `number`; nothing for a number never given or a file that cannot be read.
    std::optional<Bookmark> Read(int number) const;
    int Count() const { return static_cast<int>(m_offsets.size()); }

private:
    QString m_fileName;
    QString m_path;            // the file the records were written to
    QList<qint64> m_offsets;   // record k at m_offsets[k - 1]
};

// The two caches: OrvantaE.tmp for the favourites, OrvantaN.tmp for the bookmark file.
BookmarkCache &ExplorerBookmarkCache();
BookmarkCache &NetscapeBookmarkCache();

// Receives each imported entry: its title and its record number in the import's cache.
using BookmarkSink = std::function<void(const QString &title, int record)>;

// The favourites files under one folder and all its sub-folders, in the order they are
// imported: a folder's sub-folders from the last to the first in alphabetical order, each
// walked the same way, then the folder's own files matching "*.url" (without regard to case)
// in alphabetical order. So the deepest folders come first. A folder reached twice (through a
// symbolic link) is walked once.
QStringList FavoritesFiles(const QString &folder);
// The favourites folders of the configuration folder `windowsDir`: its sub-folders named
// "Ulubione", then those named "Favorities", names compared without regard to case.
QStringList FavoritesFolders(const QString &windowsDir);
// A favourites file as an entry: the title is its file name without the extension, the
// address the key Url of its section InternetShortcut ("" when it has none).
Bookmark ReadFavorite(const QString &path);

// The file "Bookmark.htm" of `folder`, its name compared without regard to case (the exact name
// first); "" when the folder holds none. An empty folder stands for the root folder.
QString FindBookmarkFile(const QString &folder);
// The entries of a bookmark file's text: every "href" (in any case) marks one. Its address is
// the HREF attribute of the text from 10 characters before "href" up to and including the next
// ">"; its title the text after that ">" up to the next "<", unchanged. An "href" without ">"
// after it, or a ">" without "<" after it, ends the list there.
QList<Bookmark> ParseBookmarkFile(const QString &text);

// [Import] Explorer and [Import] Netscape of MainIni: "true" in any case switches an import on.
// Each import shows its status texts, fills its cache from scratch and hands every entry to
// `add`; when its key is off it does nothing. An error (a cache that cannot be written) raises
// OrvError and ends only that import, with the entries added so far kept.
void ImportExplorerFavorites(const BookmarkSink &add);
void ImportNetscapeBookmarks(const BookmarkSink &add);

// The texts a link to `bookmark` is inserted with: without a selection the whole link goes in
// at the caret; with one, the selection becomes the link's text. A double quote of the address
// is written as "&quot;" so that it cannot end the attribute. A favourite's title is a file
// name, plain text, so "&", "<" and ">" in it are written as references; a bookmark file's
// title is already the text of a page and goes in as it stands.
enum class BookmarkTitle { PlainText, PageText };
struct BookmarkLink
{
    QString before;
    QString after;
};
BookmarkLink LinkTexts(const Bookmark &bookmark, BookmarkTitle title, bool aroundSelection);

// Inserts the link of record `number` of the cache into the active document; nothing when no
// editor window is open or the record cannot be read.
void InsertExplorerBookmark(int number);
void InsertNetscapeBookmark(int number);

} // namespace orv
