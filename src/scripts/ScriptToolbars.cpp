#include "scripts/ScriptToolbars.h"

#include "core/SharedState.h"
#include "editor/InsertTag.h"
#include "scripts/ColdFusionDialogs.h"
#include "scripts/JavaScriptWizardDialog.h"
#include "scripts/ScriptDialogs.h"
#include "scripts/ServerPickers.h"
#include "tags/TagEditing.h"

#include <functional>

namespace orv {

namespace {

const QString Q = QStringLiteral("\"");

TextToolbarButton B(const char *key, const char *description, const char *label, std::function<void()> action)
{
    return TextToolbarButton{QString::fromUtf8(key), QString::fromUtf8(description), std::move(action),
                             QString::fromUtf8(label)};
}

TextToolbarButton Separator()
{
    return TextToolbarButton{QString(), QString(), {}, QString()};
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

// The start tag of an element from its dialog's attribute text (which begins with a
// blank), with what the toolbar puts after it.
std::function<QString(const QString &)> StartTag(const char *name, const QString &after = QString())
{
    return [name = QString::fromLatin1(name), after](const QString &attributes) {
        return u'<' + name + attributes + u'>' + after;
    };
}

const QList<TextToolbarButton> &AspButtons()
{
    static const QList<TextToolbarButton> buttons = {
        B("servervar", "Wstaw zmienną serwera", "Zmienna",
          Asking(AskServerVariable,
                 [](const QString &v) { return QStringLiteral("<% Request.ServerVariables(") + Q + v.toUpper() + Q + QStringLiteral(") %>"); })),
        B("include", "#Include", "#Include",
          Asking(AskIncludeFile, [](const QString &v) { return QStringLiteral("<!--#include file=") + Q + v + Q + QStringLiteral("-->"); })),
        Separator(),
        B("%", "<% %>", "<% %>", Wrap("<% ", " %>")),
        B("%=", "<%= %>", "<%= %>", Wrap("<%=", " %>")),
        Separator(),
        B("if", "<% if %>", "if", Wrap("<% if ", " %>")),
        B("else", "<% else %>", "else", Wrap("<% else ", " %>")),
        // The text is one word although the tip reads "end if".
        B("endif", "<% end if %>", "end if", Wrap("<% endif ", " %>")),
    };
    return buttons;
}

const QList<TextToolbarButton> &CfmlButtons()
{
    static const QList<TextToolbarButton> buttons = {
        B("servervar", "Wstaw zmienną servera", "#cgi#",
          Asking(AskServerVariable, [](const QString &v) { return QStringLiteral("#cgi.") + v + u'#'; })),
        Separator(),
        B("if", "CFIF", "CFIF", Wrap("<CFIF>", "</CFIF>")),
        B("else", "CFELSE", "CFELSE", Wrap("<CFELSE>", "</CFELSE>")),
        B("eif", "CFELSEIF", "CFELSEIF", Wrap("<CFELSEIF>", "</CFELSEIF>")),
        B("set", "CFSET", "CFSET", Wrap("<CFSET ", ">")),
        B("out", "CFOUTPUT", "CFOUTPUT", Wrap("<CFOUTPUT>", "</CFOUTPUT>")),
        B("comment", "Komentarz CF", "<!--- --->", Wrap("<!--- ", "--->")),
        Separator(),
        B("query", "CFQUERY", "CFQUERY", Asking(AskCFQuery, StartTag("CFQUERY", NL + NL), QStringLiteral("</CFQUERY>"))),
        B("mail", "CFAMIL", "CFMAIL", Asking(AskCFMail, StartTag("CFMAIL", NL + NL), QStringLiteral("</CFMAIL>"))),
        B("file", "CFFILE", "CFFILE", Asking(AskCFFile, StartTag("CFFILE"))),
        Separator(),
        B("table", "CFTABLE", "CFTABLE", Asking(AskCFTable, StartTag("CFTABLE", NL), QStringLiteral("</CFTABLE>"))),
        B("col", "CFCOL", "CFCOL", Asking(AskCFCol, StartTag("CFCOL"))),
        Separator(),
        B("include", "CFINCLUDE", "CFINCLUDE",
          Asking(AskIncludeFile, [](const QString &v) { return QStringLiteral("<CFINCLUDE TEMPLATE=") + Q + v + Q + u'>'; })),
    };
    return buttons;
}

const QList<TextToolbarButton> &JavaScriptButtons()
{
    static const QList<TextToolbarButton> buttons = {
        B("applet", "Wstaw aplet", "APPLET", Asking(AskApplet, StartTag("APPLET", NL), QStringLiteral("</APPLET>"))),
        B("script", "Wstaw skrypt", "SCRIPT",
          Asking(AskScript, StartTag("SCRIPT", NL + QStringLiteral(" <!--") + NL + QStringLiteral("//-->") + NL),
                 QStringLiteral("</SCRIPT>"))),
        B("noscript", "Wstaw znacznik NOSCRIPT", "NOSCRIPT", Wrap("<NOSCRIPT>", "</NOSCRIPT>")),
        B("parameter", "Wstaw zancznik PARAM", "PARAM", {}),
        Separator(),
        B("message", "Wyświetl wiadomość", "alert", ShowMessageDialog),
        B("write", "Wyświetl tekst", "write", [] { InsertTag(QStringLiteral("document.write(") + Q, Q + u')'); }),
        B("open", "Otwórz okno", "window", ShowOpenWindowDialog),
        Separator(),
        B("wizard", "Kreator skryptów", "Kreator", mn_javascriptwizard_Click),
    };
    return buttons;
}

} // namespace

const QList<TextToolbarButton> &ScriptToolbarButtons(int number)
{
    static const QList<TextToolbarButton> none;
    switch (number) {
    case 11:
        return AspButtons();
    case 12:
        return CfmlButtons();
    case 14:
        return JavaScriptButtons();
    default:
        return none;
    }
}

const QList<ScriptToolbarTab> &ScriptToolbarTabs()
{
    static const QList<ScriptToolbarTab> tabs = {
        {11, QStringLiteral("ASP")},
        {12, QStringLiteral("CFML")},
        {14, QStringLiteral("&JavaScript")},
    };
    return tabs;
}

bool ScriptToolbarButtonClick(int number, const QString &key)
{
    return HasEditorWindow() && ToolbarButtonClick(ScriptToolbarButtons(number), key);
}

void Toolbar11_ButtonClick(const QString &key)
{
    ScriptToolbarButtonClick(11, key);
}

void Toolbar12_ButtonClick(const QString &key)
{
    ScriptToolbarButtonClick(12, key);
}

void Toolbar14_ButtonClick(const QString &key)
{
    ScriptToolbarButtonClick(14, key);
}

std::optional<ScriptToolbarButtonRef> FindScriptToolbarButton(const QString &category, const QString &description)
{
    const QString lowered = category.toLower();
    int number = 0;
    if (lowered == u"asp")
        number = 11;
    else if (lowered == u"cfml")
        number = 12;
    else if (lowered == u"javascript")
        number = 14;
    for (const TextToolbarButton &button : ScriptToolbarButtons(number)) {
        if (!button.Key.isEmpty() && button.Hint.compare(description, Qt::CaseInsensitive) == 0)
            return ScriptToolbarButtonRef{number, button.Key};
    }
    return std::nullopt;
}

} // namespace orv
