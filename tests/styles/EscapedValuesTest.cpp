/*
 * Checks that a font family written in quotes, as CSS writes a family of several words, stays
 * inside the STYLE value when a style file goes into the text through the insertion dialog. The
 * fixture writes each case's style file into the STYLE folder of a temporary program folder. It
 * then drives the modal form dialog and cuts the inserted text out of an empty paragraph. Each
 * case first checks the CSS that StyleCssFromFile gives, then parses the span form and the
 * attribute form as a browser reads start tags, and finally counts quotes in the rule-body form. A
 * second test calls StyleInsertionText directly, with no dialog.
 */
#include "styles/StyleCss.h"
#include "styles/StyleInsertTypeDialog.h"
#include "styles/StyleInsertion.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "ModalDialogs.h"
#include "Oracles.h"
#include "QtPrinters.h"
#include "SelectionPicture.h"
#include "StyleTestFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

// A style whose font family is written in quotes, as a family of several words is in CSS, goes
// into a STYLE value through the insertion dialog: the value stays whole, and a browser reads from
// it the same declarations as from the style sheet form.

namespace {

class EscapedStyleValuesTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // ProgramDir is the shared program folder and is pointed at this test's temporary folder. The
    // STYLE folder is made under it so that WriteStyle has somewhere to write.
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        ProgramDir = m_program.Path();
        QDir(ProgramDir).mkpath(QStringLiteral("STYLE"));
    }

    // Appends ".stl" and returns the full path. The cases all use the same name, so each case
    // overwrites the previous case's file.
    QString WriteStyle(const QString &name, const QByteArray &bytes) const
    {
        m_program.Write(QStringLiteral("STYLE/") + name + QStringLiteral(".stl"), bytes);
        return m_program.File(QStringLiteral("STYLE/") + name + QStringLiteral(".stl"));
    }

    // What the asking insertion of `path` puts into an empty paragraph with the form `form`.
    QString Inserted(const QString &path, int form)
    {
        // Starts every call from an empty paragraph, so whatever the dialog inserts is exactly the
        // text between "<P>" and "</P>".
        orvtest::Load(Text(), QStringLiteral("<P>|</P>"));
        // The first lambda opens the dialog. The second runs while it is open: it picks the form's
        // radio button in typ and confirms with Command2. The check fails if the dialog never
        // opened.
        EXPECT_TRUE(orvtest::DriveModal<StyleInsertTypeDialog>([&] { InsertStyleFileAsk(path); },
                                                               [form](StyleInsertTypeDialog &dialog) {
                                                                   dialog.typ[form]->click();
                                                                   dialog.Command2->click();
                                                               }));
        const QString text = Text().Text();
        // Drops the 3 characters of "<P>" and the 4 of "</P>". For example, "<P>X</P>" has size 8,
        // so mid(3, 8 - 7) gives "X".
        return text.mid(3, text.size() - 7);
    }

    orvtest::TempFolder m_program;
};

// For each case, the CSS read from the file is the reference, and both the span and the attribute
// form must give it back whole.
TEST_F(EscapedStyleValuesTest, AQuotedFontFamilyStaysInsideTheStyleValue)
{
    struct Case
    {
        const char *what;
        QByteArray file;
        QString family;   // as the CSS of the style writes it
    };
    // One version 1.5 style with two families, one old-set style, and one family whose quote would
    // otherwise open a further attribute after the style value.
    const std::vector<Case> cases = {
        {"a version 1.5 style with a quoted family",
         orvtest::Style15Lines({QStringLiteral("[Font]"), QStringLiteral("font-family-count=2"),
                                QStringLiteral("font-family0=\"Times New Roman\""), QStringLiteral("font-family1=serif")}),
         QStringLiteral("\"Times New Roman\",serif")},
        {"an old style with a quoted family",
         orvtest::StyleOldLines({QStringLiteral("FontFamily=\"Book Antiqua\"")}), QStringLiteral("\"Book Antiqua\"")},
        {"a family with a quote that opens an attribute",
         orvtest::Style15Lines({QStringLiteral("[Font]"), QStringLiteral("font-family-count=1"),
                                QStringLiteral("font-family0=x\" onmouseover=\"alert(1)")}),
         QStringLiteral("x\" onmouseover=\"alert(1)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteStyle(QStringLiteral("Cytat"), c.file);
        const QString css = StyleCssFromFile(path).css;
        // The CSS itself keeps the quotes raw. The browser-read values below are compared against
        // this raw text, so any escaping in the insertion must decode back to it.
        ASSERT_TRUE(css.startsWith(QStringLiteral("font-family: ") + c.family + u';')) << css.toStdString();

        // Exactly one span start tag whose only attribute is style: a quote that escaped the value
        // would show up as an extra attribute or tag.
        const QList<orvtest::ReadTag> span = orvtest::StartTagsAsBrowserReadsThem(Inserted(path, SpanElementForm));
        ASSERT_EQ(span.size(), 1);
        EXPECT_EQ(span.first().name, QStringLiteral("span"));
        EXPECT_EQ(span.first().AttributeNames(), QStringLiteral("style"));
        EXPECT_EQ(span.first().Value(QStringLiteral("style")), css);

        // The attribute form is only "STYLE=..." on its own, so it is wrapped in "<P " and ">" to
        // give a start tag that can be parsed.
        const QList<orvtest::ReadTag> paragraph =
            orvtest::StartTagsAsBrowserReadsThem(QStringLiteral("<P ") + Inserted(path, StyleAttributeForm) + u'>');
        ASSERT_EQ(paragraph.size(), 1);
        EXPECT_EQ(paragraph.first().AttributeNames(), QStringLiteral("style"));
        EXPECT_EQ(paragraph.first().Value(QStringLiteral("style")), css);

        // The style sheet forms hold the CSS as it is: no attribute around it.
        EXPECT_EQ(Inserted(path, RuleBodyForm).count(u'"'), css.count(u'"'));
    }
    // None of the cases may have shown a message to the user.
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

} // namespace

// With no quote in the CSS, the attribute form is the CSS verbatim inside quotes, with '&' left as
// is. A quoted family in the span form comes out as &quot;.
TEST(EscapedStyleValuesText, CssWithoutAQuoteIsWrittenAsBefore)
{
    const QString css = QStringLiteral("font-family: Arial,Times New Roman; background-image: url(a.gif?x=1&y=2);");
    EXPECT_EQ(StyleInsertionText(StyleAttributeForm, css, StyleKeySet::Version15),
              QStringLiteral("STYLE=\"") + css + u'"');
    EXPECT_EQ(StyleInsertionText(SpanElementForm, QStringLiteral("font-family: \"A B\";"), StyleKeySet::Version15),
              QStringLiteral("<SPAN STYLE=\"font-family: &quot;A B&quot;;\">\r\n</SPAN>"));
}
