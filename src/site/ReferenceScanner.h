#pragma once

#include "core/LinkReading.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace orv {

// What the site tools do with the links that core/LinkReading.h reads.

// The references to local files of a page's HTML, for the page tools that weigh, list and copy
// a page with its pictures: every "src", "href" and "background" in the text from its second
// character on, whether it stands in a tag or in plain text, its attribute's name sought in a
// window of 100 characters starting two characters before it (ReferenceValueReading::TagWindow).
// What differs between those tools is set here.

struct ReferenceScanSettings
{
    // A keyword within the first two characters of the text has no blank before it to read.
    // True: the window keeps what the previous keyword left in it (nothing at first), so such
    // a keyword is never counted. False: the window starts at the text's start.
    bool KeepWindowAtTextStart = false;
    // True: the web, file-transfer and mail prefixes are tested on the lowered value
    // ("HTTP://" is a web address too). False: they are tested as written.
    bool LoweredPrefixTest = true;
    // The folder the values are relative to; "" when there is none (an untitled page), which
    // resolves nothing.
    QString BaseFolder;
};

// One reference whose link passed the tests: not a web, file-transfer or mail address, the
// path has an extension, and a file is there. So "img\a.gif", "img/a.gif?v=2" and
// "img/a.gif#x" are all the file img/a.gif.
struct FoundReference
{
    QString Value;         // the file's path as the link names it (LinkFilePath), letter case kept
    QString LoweredValue;  // the value in lower case
    QString Path;          // the base folder joined with the value
    QString FilePath;      // the file it names on disk (LinkedLocalFile), one path for every
                           // spelling of it
};

// Calls `found` for each reference in the order of the text. The caller decides whether it is
// a repeat and what it counts; `found` returns false to end the scan.
void ScanReferences(const QString &text, const ReferenceScanSettings &settings,
                    const std::function<bool(const FoundReference &)> &found);

// The folder a page's references are relative to, ending in "/": the folder of `documentPath`;
// "" for an untitled page, which has none.
QString ReferenceFolderOf(const QString &documentPath);

// The file on disk that `path`, a link's file as LinkFilePath reads it, names from a page in
// `folder`, as a browser resolves the link there: "." and ".." taken back whether or not the
// folders they pass exist, and an empty step ("img//a.gif") read as the file system reads it;
// then found as ResolveLocalFile finds it (as named, else in other letter case). The path is
// clean, so every spelling of one file gives the same path. "" when no file is there or there
// is no folder (an untitled page).
QString LinkedLocalFile(const QString &folder, const QString &path);

// The one encoding of an address that a tool asks a server for (the link check, the capture),
// as a browser sends it: the whole address, its query included, without its fragment; in its
// path and query what HTTP cannot carry as it stands (blanks, controls, letters beyond ASCII)
// and what a browser escapes there besides ('"', "<", ">", and "`", "{", "}" in the path, "'"
// in the query) percent-encoded, each byte of its UTF-8; a "%" kept as it is, so an escape
// goes out as the link writes it ("%41" stays "%41"), and so does every other character ("|",
// "^", "'" in the path). The scheme and the host stay as written.
QString LinkRequestAddress(const QString &address);

// True for a value that names a web, file-transfer or mail address: it begins with "http",
// "ftp" or "mailto" (so "https" and "httpd.gif" too).
bool IsRemoteReference(const QString &value);

} // namespace orv
