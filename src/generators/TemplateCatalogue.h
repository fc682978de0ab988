#pragma once

#include <QList>
#include <QString>

#include <array>

namespace orv {

// The template catalogue: SZABLONY/Szablony.ini in the program folder, one section per tab of
// the new-document dialog. A section holds "Items" (the number of entries) and "Item1" to
// "Item<n>"; an entry is a file name in SZABLONY or a full path. An entry with the extension
// "frm" is the definition of a questionnaire creator; every other entry is a template whose
// text starts a new document.

// One tab of the dialog. The section is the list's name without its leading "lv".
struct TemplateCategory
{
    QString caption;
    QString listName;
    QString section;
};

// The seven tabs in their order.
const std::array<TemplateCategory, 7> &TemplateCategories();

// ProgramDir + "SZABLONY/", and the catalogue file in it.
QString TemplateFolder();
QString TemplateCatalogPath();

// The extension of a new template file, and the text a new template holds: one empty line.
inline const QString TemplateExtension = QStringLiteral(".hst");
QString EmptyTemplateText();

// The thumbnail gallery creator that the "Galerie" tab always offers after its entries.
inline const QString GalleryCreatorKey = QStringLiteral("gallery-small");
QString GalleryCreatorText();

// What a list shows for one entry.
struct TemplateItem
{
    QString key;    // the entry exactly as stored
    QString text;   // file name without folder and extension; " (Kreator)" added for a creator
    QString icon;   // "doc" or "creator"

    bool operator==(const TemplateItem &) const = default;
};

// The items of one catalogue section in entry order (Item1 to Item<n>, n as for
// AppendTemplateEntry). Entries that are missing or empty name no
// file and give no item. Loading stops at an entry that repeats an earlier one (a list cannot
// hold one key twice): the items before it stay.
QList<TemplateItem> ReadTemplateSection(const QString &section);

// The item for one entry.
TemplateItem TemplateItemFor(const QString &entry);

// The number of entries a section declares: the whole number its "Items" begins with, 0 when
// missing, negative or not a number.
int CatalogItemCount(const QString &section);

// True when the section lists exactly this entry among Item1 to Item<n>.
bool SectionHasEntry(const QString &section, const QString &entry);

// Appends the entry as Item<n+1> and sets Items to n+1, where n is the section's count of
// entries: its Items, or, when Items is more than the catalogue can hold, the number of its
// last ItemN key. False when the catalogue could not be
// written; *error then gets the reason.
bool AppendTemplateEntry(const QString &section, const QString &entry, QString *error = nullptr);

// Items whose text holds "(Kreator)" (exact case) are creators, whatever their entry is.
bool IsCreatorText(const QString &text);

// The entry names a questionnaire definition: its extension (after the last "." of its file
// name) is "frm" in any letter case.
bool IsQuestionnaireEntry(const QString &entry);

// The file an entry stands for: the entry itself when it names an existing file (a relative
// entry is taken from the program's current folder), otherwise the entry in SZABLONY, whether
// that file exists or not.
QString TemplateFullPath(const QString &entry);

// The definition file of a questionnaire entry, found as TemplateFullPath finds it; an empty
// text when neither place holds the file.
QString FindDefinitionFile(const QString &entry);

// Writes a new template file holding EmptyTemplateText(), creating SZABLONY when it is missing.
// An existing file is replaced; the caller asks first. False on failure, with the reason.
bool WriteEmptyTemplate(const QString &path, QString *error = nullptr);

} // namespace orv
