#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace orv {

// The attribute texts of the ColdFusion tag dialogs, without the windows. Each builder returns
// what the dialog leaves in DialogValue on "&Ok": pieces run together with nothing between
// them, each a blank, the upper-case name, "=", a double quote, the field's text unchanged (not
// trimmed, quotes inside not escaped) and a double quote; a flag piece is a blank and the name.
// An empty result means that nothing is to be written.

struct CFQueryFields
{
    QString DataSource;
    QString Name;
};
// Both pieces, always, also for empty fields: DATASOURCE and NAME.
QString CFQueryAttributes(const CFQueryFields &fields);

struct CFMailFields
{
    QString To;
    QString CC;
    QString From;
    QString Query;
    QString Subject;
};
// TO, CC, FROM, QUERY, SUBJECT, each only when its field is not empty.
QString CFMailAttributes(const CFMailFields &fields);

// The seven fields of the CFFILE dialog that its action enables and disables, in the order
// their pieces are written.
enum class CFFileField { Source, Destination, Output, File, Variable, FileField, NameConflict };
inline constexpr int CFFileFieldCount = 7;
using CFFileStates = std::array<bool, CFFileFieldCount>;

// Which fields an action enables (true) and disables, the action compared in lower case as a
// whole; nothing for any other action, the empty one included: the fields then keep the states
// they have.
std::optional<CFFileStates> CFFileFieldStates(const QString &action);

struct CFFileFields
{
    QString Action;                                 // as typed, case kept
    std::array<QString, CFFileFieldCount> Texts;    // indexed by CFFileField
    CFFileStates Enabled{};                         // indexed by CFFileField
};
// ACTION, then SOURCE, DESTINATION, OUTPUT, FILE, VARIABLE, FILEFIELD, NAMECONFLICT, each only
// when its field is enabled and not empty. The dialog refuses an empty action before it builds
// this text.
QString CFFileAttributes(const CFFileFields &fields);

struct CFTableFields
{
    QString Query;
    QString ColSpacing;
    QString HeaderLines;
    QString MaxRows;
    bool ColHeaders = false;
    bool HtmlTable = false;
};
// QUERY, COLSPACING, HEADERLINES, MAXROWS, each only when not empty; then the flags COLHEADERS
// and HTMLTABLE when ticked.
QString CFTableAttributes(const CFTableFields &fields);

struct CFColFields
{
    QString Header;
    QString Text;
    QString Align;
    QString Width;
};
// HEADER, TEXT, ALIGN, WIDTH, each only when not empty.
QString CFColAttributes(const CFColFields &fields);

// What the column width field holds once it is left: the number the text begins with (0 when it
// begins with none), made positive and capped at 99, as plain decimal text ("12.5" stays, "-150"
// gives "99", "abc" gives "0"). An empty field stays empty, so passing through it adds no width
// the user never gave, and a CFML expression ("#w#") stays as written.
QString CFColWidth(const QString &text);

// The attributes each dialog writes, which a tag editor rebuilds; every other attribute of the
// tag is kept as it was written.
const QStringList &CFQueryAttributeNames();
const QStringList &CFMailAttributeNames();
const QStringList &CFFileAttributeNames();
const QStringList &CFTableAttributeNames();
const QStringList &CFColAttributeNames();

} // namespace orv
