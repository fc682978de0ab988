#include "scripts/ScriptToolbars.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/InsertTag.h"
#include "scripts/ColdFusionDialogs.h"
#include "scripts/JavaScriptWizardDialog.h"
#include "scripts/ScriptDialogs.h"
#include "scripts/ServerPickers.h"

#include <functional>
#include <optional>

namespace orv {

namespace {

const QString Q = QStringLiteral("\"");

ToolbarButton B(const char *key, const char *description, const char *label)
{
    ToolbarButton button;
    button.Key = QString::fromUtf8(key);
    button.Description = QString::fromUtf8(description);
    button.Label = QString::fromUtf8(label);
    button.NeedsEditor = true;
    return button;
}

ToolbarButton Separator()
{
    return ToolbarButton();
}

std::function<void()> Wrap(const char *opening, const char *closing)
{
    return [opening = QString::fromUtf8(opening), closing = QString::fromUtf8(closing)] {
        InsertTag(opening, closing);
    };
}

// A button that asks first: `ask` answers the text the pair is made of, "" for nothing chosen.
std::function<void()> Asking(std::function<QString()> ask, std::function<QString(const QString &)> opening,
                             QString closing = QString())
{
    return [ask = std::move(ask), opening = std::move(opening), closing = std::move(closing)] {
        const QString answer = ask();
        if (answer.isEmpty())
            return;
        InsertTag(opening(answer), closing);
    };
}

// A button that asks first and writes the answer only where its place can hold it: `opening`
// gives nothing for an answer the place cannot hold, and the user is told `refusal`. The
// message does not repeat the answer: a message box would show markup in it as markup.
std::function<void()> AskingFor(std::function<QString()> ask,
                                std::function<std::optional<QString>(const QString &)> opening, QString refusal)
{
    return [ask = std::move(ask), opening = std::move(opening), refusal = std::move(refusal)] {
        const QString answer = ask();
        if (answer.isEmpty())
            return;
        const std::optional<QString> text = opening(answer);
        if (!text) {
            ShowError(refusal);
            return;
        }
        InsertTag(*text, QString());
    };
}

// The start tag of an element from its dialog's attribute text (which begins with a
// blank), with what the toolbar puts after it.
std::function<QString(const QString &)> StartTag(const char *name, const QString &after = QString())
{
    return [name = QString::fromLatin1(name), after](const QString &attributes) {
        return u'<' + name + attributes + u'>' + after;
    };
}

} // namespace

const QList<ToolbarData> &ScriptToolbars()
{
    static const QList<ToolbarData> toolbars = {
        {11, QStringLiteral("ASP"), QStringLiteral("ASP"),
         {
             B("servervar", "Wstaw zmienną serwera", "Zmienna"),
             B("include", "#Include", "#Include"),
             Separator(),
             B("%", "<% %>", "<% %>"),
             B("%=", "<%= %>", "<%= %>"),
             Separator(),
             B("if", "<% if %>", "if"),
             B("else", "<% else %>", "else"),
             B("endif", "<% end if %>", "end if"),
         }},
        {12, QStringLiteral("CFML"), QStringLiteral("CFML"),
         {
             B("servervar", "Wstaw zmienną servera", "#cgi#"),
             Separator(),
             B("if", "CFIF", "CFIF"),
             B("else", "CFELSE", "CFELSE"),
             B("eif", "CFELSEIF", "CFELSEIF"),
             B("set", "CFSET", "CFSET"),
             B("out", "CFOUTPUT", "CFOUTPUT"),
             B("comment", "Komentarz CF", "<!--- --->"),
             Separator(),
             B("query", "CFQUERY", "CFQUERY"),
             B("mail", "CFAMIL", "CFMAIL"),
             B("file", "CFFILE", "CFFILE"),
             Separator(),
             B("table", "CFTABLE", "CFTABLE"),
             B("col", "CFCOL", "CFCOL"),
             Separator(),
             B("include", "CFINCLUDE", "CFINCLUDE"),
         }},
        {14, QStringLiteral("JavaScript"), QStringLiteral("&JavaScript"),
         {
             B("applet", "Wstaw aplet", "APPLET"),
             B("script", "Wstaw skrypt", "SCRIPT"),
             B("noscript", "Wstaw znacznik NOSCRIPT", "NOSCRIPT"),
             B("parameter", "Wstaw zancznik PARAM", "PARAM"),
             Separator(),
             B("message", "Wyświetl wiadomość", "alert"),
             B("write", "Wyświetl tekst", "write"),
             B("open", "Otwórz okno", "window"),
             Separator(),
             B("wizard", "Kreator skryptów", "Kreator"),
         }},
    };
    return toolbars;
}

void InstallScriptToolbarCommands(CommandRegistry &commands)
{
    // Every button writes into the active document; the registry presses none without one
    // (they need an editor window).
    const auto set = [&commands](int number, const char *key, std::function<void()> command) {
        commands.SetButtonCommand(number, QString::fromUtf8(key), std::move(command));
    };

    // The names go where the server reads them, and are written as that place needs them: a
    // string of the script, the value of the directive or of the tag.
    set(11, "servervar", AskingFor(AskServerVariable, [](const QString &v) -> std::optional<QString> {
            const std::optional<QString> name = AspStringLiteral(v.toUpper());
            if (!name)
                return std::nullopt;
            return QStringLiteral("<% Request.ServerVariables(") + *name + QStringLiteral(") %>");
        }, QStringLiteral("Nazwa zmiennej zawiera znaki, których skrypt ASP nie może zapisać (%> lub koniec wiersza).")));
    set(11, "include", AskingFor(AskIncludeFile, [](const QString &v) -> std::optional<QString> {
            const std::optional<QString> file = IncludeDirectiveValue(v);
            if (!file)
                return std::nullopt;
            return QStringLiteral("<!--#include file=") + *file + QStringLiteral("-->");
        }, QStringLiteral("Nazwa pliku zawiera znaki, których dyrektywa #include nie może zapisać (\" lub --).")));
    set(11, "%", Wrap("<% ", " %>"));
    set(11, "%=", Wrap("<%=", " %>"));
    set(11, "if", Wrap("<% if ", " %>"));
    set(11, "else", Wrap("<% else ", " %>"));
    // The text is one word although the description reads "end if".
    set(11, "endif", Wrap("<% endif ", " %>"));

    set(12, "servervar", AskingFor(AskServerVariable, [](const QString &v) -> std::optional<QString> {
            const std::optional<QString> name = CfmlVariableName(v);
            if (!name)
                return std::nullopt;
            return QStringLiteral("#cgi.") + *name + u'#';
        }, QStringLiteral("Nazwa zmiennej zawiera znaki, których wyrażenie CFML nie może zapisać (#, <, > lub cudzysłów).")));
    set(12, "if", Wrap("<CFIF>", "</CFIF>"));
    set(12, "else", Wrap("<CFELSE>", "</CFELSE>"));
    set(12, "eif", Wrap("<CFELSEIF>", "</CFELSEIF>"));
    set(12, "set", Wrap("<CFSET ", ">"));
    set(12, "out", Wrap("<CFOUTPUT>", "</CFOUTPUT>"));
    set(12, "comment", Wrap("<!--- ", "--->"));
    set(12, "query", Asking(AskCFQuery, StartTag("CFQUERY", NL + NL), QStringLiteral("</CFQUERY>")));
    set(12, "mail", Asking(AskCFMail, StartTag("CFMAIL", NL + NL), QStringLiteral("</CFMAIL>")));
    set(12, "file", Asking(AskCFFile, StartTag("CFFILE")));
    set(12, "table", Asking(AskCFTable, StartTag("CFTABLE", NL), QStringLiteral("</CFTABLE>")));
    set(12, "col", Asking(AskCFCol, StartTag("CFCOL")));
    set(12, "include", Asking(AskIncludeFile, [](const QString &v) {
            return QStringLiteral("<CFINCLUDE TEMPLATE=") + CfmlQuotedValue(v) + u'>';
        }));

    set(14, "applet", Asking(AskApplet, StartTag("APPLET", NL), QStringLiteral("</APPLET>")));
    set(14, "script", Asking(AskScript, StartTag("SCRIPT", NL + QStringLiteral(" <!--") + NL + QStringLiteral("//-->") + NL),
                             QStringLiteral("</SCRIPT>")));
    set(14, "noscript", Wrap("<NOSCRIPT>", "</NOSCRIPT>"));
    set(14, "message", ShowMessageDialog);
    set(14, "write", [] { InsertTag(QStringLiteral("document.write(") + Q, Q + u')'); });
    set(14, "open", ShowOpenWindowDialog);
    set(14, "wizard", mn_javascriptwizard_Click);
}

} // namespace orv
