#pragma once

#include <QByteArray>
#include <QString>

namespace orv {

// Pages the program makes and saves itself (an imported document, a gallery, the links-list
// pages) are written as the user's own documents are saved: in the default save set of the
// settings ("Domyślny format zapisu"), which their META Content-Type declares, so that the file,
// its declaration and the window that opens it agree on one set.

// The default save set: [Document] Charset of the main configuration, as it stands there.
QString DefaultSaveCharSet();

// `page` with its META Content-Type (SetMetaTagInText) set to "text/html;CHARSET=" and the
// name a page declares for the default save set (CharSetDeclarationContent): a page that
// declares no set gets the tag in its head.
QString DeclaredInDefaultSaveSet(QString page);

// The bytes of `page` as saving a document writes them (ConvertTextForSave): in the set the page
// declares, a character that set cannot hold written as "&#N;".
QByteArray SavedPageBytes(const QString &page);

// The bytes of the file of a created page: declared in the default save set
// (DeclaredInDefaultSaveSet) and in that set (SavedPageBytes).
QByteArray CreatedPageBytes(const QString &page);

// Writes the file of a created page (CreatedPageBytes) whole (WriteFileAtomic): an existing file
// is replaced only whole, so a failed write keeps it. False, with the system's reason in *error
// (when given), when the file could not be written; nothing is shown, the caller reports.
bool WriteCreatedPage(const QString &path, const QString &page, QString *error = nullptr);

} // namespace orv
