/*
 * Checks that every generator writing JavaScript or HTML from typed text escapes it, so the text
 * survives a browser's or a script parser's reading. Each generator is wrapped as a Generator
 * whose check reads the output back with the Oracles helpers: JsStringLiterals for script strings,
 * and StartTagsAsBrowserReadsThem or OnlyStartTag for tags. It compares what comes back with the
 * text put in. Every generator runs with every text in kValues.
 */
#include "scripts/JavaScripts.h"
#include "scripts/ScriptDialogs.h"

#include "Oracles.h"
#include "QtPrinters.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace orv;

// Every script and tag the script generators write from a typed text, tried with texts that would
// end a script string or an attribute value: each text comes back whole from the string or the
// value it went into, and nothing else is opened.

namespace {

// Each text probes a different way out: an apostrophe, double quotes, an attribute break-out, a
// script-string break-out, a trailing backslash, a closing script tag and non-ASCII letters.
const QStringList kValues = {
    QStringLiteral("Kreator JavaScript'u"),   QStringLiteral("\"Times New Roman\""),
    QStringLiteral("a\" onclick=\"alert(1)"), QStringLiteral("x');alert('1"),
    QStringLiteral("C:\\strony\\"),           QStringLiteral("a</script>b"),
    QStringLiteral("zwykły tekst"),
};

// The line of a one-line script that writes the text (the third).
QString WriteLine(const QString &script)
{
    // value(2) gives an empty string when the script has fewer than three lines, so a short script
    // fails the comparison instead of crashing.
    return script.split(QStringLiteral("\r\n")).value(2);
}

// The buttons of a guide or history form, each with its type, caption and handler only.
QList<orvtest::ReadTag> Buttons(const QString &form)
{
    // Every tag except the form must be an input carrying exactly type, value and onclick in that
    // order. An attribute smuggled in through a value would change that list.
    QList<orvtest::ReadTag> buttons;
    for (const orvtest::ReadTag &tag : orvtest::StartTagsAsBrowserReadsThem(form)) {
        if (tag.name == u"form")
            continue;
        EXPECT_EQ(tag.name, QStringLiteral("input"));
        EXPECT_EQ(tag.AttributeNames(), QStringLiteral("type,value,onclick")) << form.toStdString();
        buttons << tag;
    }
    return buttons;
}

struct Generator
{
    const char *what;
    std::function<void(const QString &value)> check;
};

} // namespace

TEST(EscapedScriptValues, EveryTypedTextStaysInItsStringOrItsValue)
{
    const std::vector<Generator> generators = {
        {"the last-change date text", [](const QString &v) {
             // These generators put a space after the text inside the string, hence v + ' ' as the
             // expected literal.
             EXPECT_EQ(orvtest::JsStringLiterals(WriteLine(InsertJavaLastModDate(v))).value(0), v + u' ');
         }},
        {"the browser type text", [](const QString &v) {
             const QStringList literals = orvtest::JsStringLiterals(WriteLine(InsertJavaViewerType(v)));
             EXPECT_EQ(literals.value(0), v + u' ');
             EXPECT_EQ(literals.size(), 2);
         }},
        {"the address text", [](const QString &v) {
             EXPECT_EQ(orvtest::JsStringLiterals(WriteLine(InsertJavaURL(v))), QStringList{v + u' '});
         }},
        {"the tips of the day", [](const QString &v) {
             // The first two literals belong to the script itself; the tips follow in order.
             const QStringList literals = orvtest::JsStringLiterals(InsertJavaTipOfTheDay({v, QStringLiteral("b")}));
             EXPECT_EQ(literals.mid(2), (QStringList{v, QStringLiteral("b")}));
         }},
        {"the tips by the hour", [](const QString &v) {
             const QStringList literals = orvtest::JsStringLiterals(InsertJavaTimerTip({QStringLiteral("a"), v}));
             EXPECT_EQ(literals.mid(2), (QStringList{QStringLiteral("a"), v}));
         }},
        {"the guide's captions and addresses", [](const QString &v) {
             const QList<orvtest::ReadTag> buttons =
                 Buttons(InsertJavaGuide({v, v}, {QStringLiteral("Spis"), v}, {v, QStringLiteral("c.html")}));
             ASSERT_EQ(buttons.size(), 3);
             EXPECT_EQ(buttons.at(0).Value(QStringLiteral("value")), v);
             EXPECT_EQ(buttons.at(2).Value(QStringLiteral("value")), v);
             // Buttons 0 and 1 both get v as their address, so their handlers must hold v as their
             // only literal. Button 2 leads to c.html.
             for (int i : {0, 1}) {
                 const QString onClick = buttons.at(i).Value(QStringLiteral("onclick")).value_or(QString());
                 EXPECT_EQ(orvtest::JsStringLiterals(onClick), QStringList{v}) << onClick.toStdString();
             }
         }},
        {"the history buttons", [](const QString &v) {
             const QList<orvtest::ReadTag> buttons = Buttons(InsertJavaHistory(v, v, v, v));
             ASSERT_EQ(buttons.size(), 3);
             for (const orvtest::ReadTag &button : buttons)
                 EXPECT_EQ(button.Value(QStringLiteral("value")), v);
             const QString onClick = buttons.at(1).Value(QStringLiteral("onclick")).value_or(QString());
             EXPECT_EQ(orvtest::JsStringLiterals(onClick), QStringList{v});
         }},
        {"a message", [](const QString &v) {
             for (bool question : {false, true}) {
                 // The opening and closing parts together form one call, whose only literal is v,
                 // for both the message and the question form.
                 const auto [open, close] = MessageCallTexts(question, v);
                 EXPECT_EQ(orvtest::JsStringLiterals(open + close), QStringList{v});
             }
         }},
        {"a new window", [](const QString &v) {
             // Only the first feature is set, which the expected literal shows as toolbar. The
             // fourth text appears as the height value inside the same literal, and the empty
             // fifth adds nothing.
             WindowFeatureFlags features{};
             features[0] = true;
             EXPECT_EQ(orvtest::JsStringLiterals(OpenWindowText(v, v, features, QStringLiteral("1") + v, QString())),
                       (QStringList{v, v, QStringLiteral("toolbar,height=1") + v}));
         }},
        {"an applet's or a script's fields", [](const QString &v) {
             QLineEdit code;
             QLineEdit title;
             code.setText(v);
             title.setText(v);
             // OnlyStartTag also checks that the tag is an applet with exactly code and title, so
             // no extra attribute was opened.
             const QString tag = QStringLiteral("<APPLET") +
                                 AttributeResultText({{&code, QStringLiteral("CODE")}, {&title, QStringLiteral("TITLE")}}) +
                                 u'>';
             const orvtest::ReadTag read = orvtest::OnlyStartTag(tag, QStringLiteral("applet"), QStringLiteral("code,title"));
             EXPECT_EQ(read.Value(QStringLiteral("code")), v);
             EXPECT_EQ(read.Value(QStringLiteral("title")), v);
         }},
    };
    for (const Generator &generator : generators) {
        for (const QString &value : kValues) {
            SCOPED_TRACE(std::string(generator.what) + ": " + value.toStdString());
            generator.check(value);
        }
    }
}

// Text with no quote, backslash or closing script tag comes out unchanged. %, <, > and Polish
// letters are not escaped.
TEST(EscapedScriptValues, TextsWithoutSpecialCharactersAreWrittenAsBefore)
{
    const QString plain = QStringLiteral("Strona główna 100% <b>");
    EXPECT_EQ(InsertJavaURL(plain).split(QStringLiteral("\r\n")).at(2),
              QStringLiteral("  document.write(\"Strona główna 100% <b> \" + document.location);"));
    EXPECT_EQ(MessageCallTexts(false, plain).first, QStringLiteral("alert(\"Strona główna 100% <b>"));
    EXPECT_EQ(InsertJavaHistory(plain, plain, QStringLiteral("index.html"), plain).split(QStringLiteral("\r\n")).at(2),
              QStringLiteral("     <INPUT TYPE=\"Button\" VALUE=\"Strona główna 100% <b>\" onClick=\"location.href='index.html'\">"));
}
