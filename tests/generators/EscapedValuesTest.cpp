/*
 * Runs each page creator's output through browser-like tag readers to show that a typed or read
 * value ending an attribute value comes back whole from its attribute. Each creator is a lambda in
 * a table. The table pairs each lambda with a description, builds markup from one value, and
 * asserts on the ReadTag results of orvtest::StartTagsAsBrowserReadsThem or orvtest::OnlyStartTag:
 * the attribute names in order, and each value read back. The main test runs every lambda over
 * every entry of kValues. The other two tests pin exact written text, so that values without a
 * quote and file names are not escaped twice.
 */
#include "generators/ContentsWizard.h"
#include "generators/Gallery.h"
#include "generators/ImageMap.h"
#include "generators/LinksListWizard.h"
#include "generators/ListFile.h"
#include "generators/ListWizardDialog.h"
#include "generators/Questionnaire.h"

#include "Oracles.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace orv;

// Every page and tag the page creators write from a typed address, name or value, or from one read
// out of a page or a file, tried with values that would end an attribute value: each value comes
// back whole from its attribute, and no attribute is opened that the creator did not write.

namespace {

// Each value is built to strain an attribute: a closing quote followed by a new attribute, a
// quoted font name, a quote amid Polish letters, an apostrophe, bare brackets, and a blank with a
// non-ASCII letter. A leaked attribute would show up as an extra name in AttributeNames.
const QStringList kValues = {
    QStringLiteral("a\" onmouseover=\"alert(1)"), QStringLiteral("\"Times New Roman\""),
    QStringLiteral("tło\".gif"),                  QStringLiteral("Kreator JavaScript'u"),
    QStringLiteral("a>b<c"),                      QStringLiteral("img/zdjęcie 1.jpg"),
};

// Builds an in-use questionnaire field of the given type whose Name and Value both carry the
// tested value. The label and the four sizes are fixed, so only the value under test varies
// between runs.
QuestionnaireElement Element(int type, const QString &value)
{
    QuestionnaireElement element;
    element.InUse = true;
    element.Type = static_cast<quint8>(type);
    element.Name = value;
    element.Label = QStringLiteral("Pole");
    element.Value = value;
    element.Size = 20;
    element.MaxLength = 40;
    element.Rows = 3;
    element.Cols = 30;
    return element;
}

// One row of the table: the description used in the trace, and a check that builds its markup from
// one value and asserts on it.
struct Generator
{
    const char *what;
    std::function<void(const QString &value)> check;
};

} // namespace

TEST(EscapedGeneratorValues, EveryValueStaysInsideItsAttribute)
{
    const std::vector<Generator> generators = {
        {"a questionnaire's fields and delivery", [](const QString &v) {
             QuestionnaireDelivery delivery;
             delivery.MakeSetup = true;
             delivery.Recipient = v;
             delivery.Redirect = v;
             delivery.Subject = v;
             // Six fields, one of each kind, plus a delivery with MakeSetup set, whose recipient,
             // redirect and subject also carry the value.
             const QString page = QuestionnairePage(
                 {Element(ElementType::Text, v), Element(ElementType::Password, v), Element(ElementType::Hidden, v),
                  Element(ElementType::CheckBox, v), Element(ElementType::Radio, v), Element(ElementType::TextBlock, v)},
                 delivery);
             const QList<orvtest::ReadTag> inputs = orvtest::StartTagsAsBrowserReadsThem(page, QStringLiteral("input"));
             // The count is asserted first, so the indexed reads below cannot go out of range; the
             // loops check the first nine inputs by position.
             ASSERT_EQ(inputs.size(), 4 + 5 + 2);
             // The first four inputs carry exactly type, name and value; index 2 is left out of
             // the value check, as the comment inside says.
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(inputs.at(i).AttributeNames(), QStringLiteral("type,name,value"));
                 // The third names the fields of the report, not a typed value.
                 if (i != 2) {
                     EXPECT_EQ(inputs.at(i).Value(QStringLiteral("value")), v);
                 }
             }
             // Inputs 4 to 6 also carry size and maxlength, from the Size and MaxLength that
             // Element sets; here both name and value must come back as v.
             for (int i = 4; i < 7; ++i) {
                 EXPECT_EQ(inputs.at(i).AttributeNames(), QStringLiteral("type,name,size,maxlength,value"));
                 EXPECT_EQ(inputs.at(i).Value(QStringLiteral("name")), v);
                 EXPECT_EQ(inputs.at(i).Value(QStringLiteral("value")), v);
             }
             for (int i = 7; i < 9; ++i) {
                 EXPECT_EQ(inputs.at(i).AttributeNames(), QStringLiteral("type,name,value"));
                 EXPECT_EQ(inputs.at(i).Value(QStringLiteral("value")), v);
             }
             // The third argument lists the attributes the textarea is expected to carry, in
             // order; its name is the value under test.
             const orvtest::ReadTag area = orvtest::OnlyStartTag(page, QStringLiteral("textarea"), QStringLiteral("rows,cols,name"));
             EXPECT_EQ(area.Value(QStringLiteral("name")), v);
         }},
        {"a gallery cell", [](const QString &v) {
             // A single-cell gallery: cell (1,1) gets the value as its thumbnail, its full picture
             // and its target, and DoGenerate writes a 1 by 1 grid.
             GalleryCells cells;
             cells.At(1, 1).ThumbPath = v;
             cells.At(1, 1).FullPath = v;
             cells.At(1, 1).TargetName = v;
             const QString page = DoGenerate(cells, 1, 1, true);
             const orvtest::ReadTag anchor = orvtest::OnlyStartTag(page, QStringLiteral("a"), QStringLiteral("href,target"));
             EXPECT_EQ(anchor.Value(QStringLiteral("href")), v);
             EXPECT_EQ(anchor.Value(QStringLiteral("target")), v);
             const orvtest::ReadTag image = orvtest::OnlyStartTag(page, QStringLiteral("image"), QStringLiteral("src,border,alt"));
             EXPECT_EQ(image.Value(QStringLiteral("src")), v);
             EXPECT_EQ(image.Value(QStringLiteral("alt")), v);
         }},
        {"an image map and its picture", [](const QString &v) {
             // The circle sets a target and the rectangle does not, so the rectangle's area is
             // expected without a target attribute.
             MapArea circle;
             circle.Kind = ShapeKind::Circle;
             circle.Href = v;
             circle.TargetFrame = v;
             MapArea rectangle;
             rectangle.Href = v;
             const QString map = MapText(v, {circle, rectangle});
             EXPECT_EQ(orvtest::OnlyStartTag(map, QStringLiteral("map"), QStringLiteral("name")).Value(QStringLiteral("name")), v);
             const QList<orvtest::ReadTag> areas = orvtest::StartTagsAsBrowserReadsThem(map, QStringLiteral("area"));
             ASSERT_EQ(areas.size(), 2);
             EXPECT_EQ(areas.at(0).AttributeNames(), QStringLiteral("shape,href,coords,target"));
             EXPECT_EQ(areas.at(0).Value(QStringLiteral("target")), v);
             EXPECT_EQ(areas.at(1).AttributeNames(), QStringLiteral("shape,href,coords"));
             for (const orvtest::ReadTag &area : areas)
                 EXPECT_EQ(area.Value(QStringLiteral("href")), v);
             // MapImageTag takes the source, width 10, height 20, the size text "1 KB" and the map
             // name. The alt comes back as the source plus " 1 KB" and usemap as "#" plus the map
             // name; with v = "a>b<c", alt reads "a>b<c 1 KB".
             const orvtest::ReadTag image = orvtest::OnlyStartTag(MapImageTag(v, 10, 20, QStringLiteral("1 KB"), v), QStringLiteral("img"),
                                                    QStringLiteral("src,width,height,alt,usemap"));
             EXPECT_EQ(image.Value(QStringLiteral("src")), v);
             EXPECT_EQ(image.Value(QStringLiteral("alt")), v + QStringLiteral(" 1 KB"));
             EXPECT_EQ(image.Value(QStringLiteral("usemap")), u'#' + v);
         }},
        {"a table of contents", [](const QString &v) {
             // All three contents forms link to the heading as "#" followed by its anchor name, so
             // the check is repeated for each form.
             for (ContentsForm form : {ContentsForm::Numbered, ContentsForm::Bulleted, ContentsForm::Menu}) {
                 const QString text = ContentsText(form, {{v, QStringLiteral("Rozdział"), 1}});
                 EXPECT_EQ(orvtest::OnlyStartTag(text, QStringLiteral("a"), QStringLiteral("href")).Value(QStringLiteral("href")), u'#' + v);
             }
         }},
        {"a links list and its frame pages", [](const QString &v) {
             // An OutlineEntry holds an address, a title and a level. The same entry feeds the
             // caret list, the frame list and the main frame page.
             const QVector<OutlineEntry> entries = {{v, QStringLiteral("Strona"), 1}};
             EXPECT_EQ(orvtest::OnlyStartTag(CaretListText(entries, false), QStringLiteral("a"), QStringLiteral("href")).Value(QStringLiteral("href")),
                       v);
             EXPECT_EQ(orvtest::OnlyStartTag(FrameListText(entries, true), QStringLiteral("a"), QStringLiteral("href,target"))
                           .Value(QStringLiteral("href")),
                       v);
             // The entry's address and the list page's name are both v, so both frames of the main
             // page must read back src = v.
             const QList<orvtest::ReadTag> frames =
                 orvtest::StartTagsAsBrowserReadsThem(MainPageText(entries, false, QStringLiteral("iso-8859-2"), v), QStringLiteral("frame"));
             ASSERT_EQ(frames.size(), 2);
             for (const orvtest::ReadTag &frame : frames) {
                 EXPECT_EQ(frame.AttributeNames(), QStringLiteral("src,name"));
                 EXPECT_EQ(frame.Value(QStringLiteral("src")), v);
             }
         }},
        {"the start of a numbered list", [](const QString &v) {
             // The value goes in as the start of a numbered list and must come back whole from the
             // ol tag's start attribute.
             const orvtest::ReadTag list = orvtest::OnlyStartTag(ListWizardMarkup(ListNumbered, QStringLiteral("1"), v, {QStringLiteral("a")}),
                                                   QStringLiteral("ol"), QStringLiteral("type,start"));
             EXPECT_EQ(list.Value(QStringLiteral("start")), v);
         }},
    };
    // Every creator meets every value, 6 by 6; the trace names the pair, so a failure points at
    // the creator and the value that broke it.
    for (const Generator &generator : generators) {
        for (const QString &value : kValues) {
            SCOPED_TRACE(std::string(generator.what) + ": " + value.toStdString());
            generator.check(value);
        }
    }
}

TEST(EscapedGeneratorValues, ValuesWithoutAQuoteAreWrittenAsBefore)
{
    // References and markup characters the user wrote stay as written: a value read back from a
    // page and written again is never escaped twice.
    const QString address = QStringLiteral("strona.php?a=1&amp;b=<2>");
    // Here the exact text is compared, not a read-back. The "&amp;" and the brackets stay as
    // written, and the list's lines end in CR LF, with each LI indented by two blanks.
    EXPECT_EQ(CaretListText({{address, QStringLiteral("Strona"), 1}}, false),
              QStringLiteral("<UL>\r\n  <LI> <A HREF=\"strona.php?a=1&amp;b=<2>\">Strona</A>\r\n</UL>\r\n"));
}

// The names of files the creators write pages for or list from a folder are no markup: each
// reads back, as a browser reads it, as the file's name, and is otherwise written as before.
TEST(EscapedGeneratorValues, FileNamesReadBackAsTheNames)
{
    // A file name and the exact text expected in the attributes for it.
    struct Case
    {
        QString name;
        QString written;
    };
    // The cases show that only the ampersand is escaped in a name. A file literally named
    // "h&amp;i.gif" is written "h&amp;amp;i.gif", so a reader gets "h&amp;i.gif" back, while the
    // brackets of "R&D<1>.gif" stay bare.
    const Case cases[] = {
        {QStringLiteral("obraz.gif"), QStringLiteral("obraz.gif")},
        {QStringLiteral("h&amp;i.gif"), QStringLiteral("h&amp;amp;i.gif")},
        {QStringLiteral("R&D<1>.gif"), QStringLiteral("R&amp;D<1>.gif")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The tag is compared whole, so the escaping has to appear in both SRC and ALT, with the
        // size appended to the ALT after a blank.
        const QString image = MapImageTag(c.name, 1, 2, QStringLiteral("3 KB"), QStringLiteral("m"));
        EXPECT_EQ(image, QStringLiteral("<IMG SRC=\"") + c.written + QStringLiteral("\" WIDTH=\"1\" HEIGHT=\"2\" ALT=\"")
                             + c.written + QStringLiteral(" 3 KB\" USEMAP=\"#m\">"));
        const orvtest::ReadTag read = orvtest::OnlyStartTag(image, QStringLiteral("img"), QStringLiteral("src,width,height,alt,usemap"));
        EXPECT_EQ(read.Value(QStringLiteral("src")), c.name);
        EXPECT_EQ(read.Value(QStringLiteral("alt")), c.name + QStringLiteral(" 3 KB"));
        // The list page is written under the name given; the main page's frame names it.
        const QString main = MainPageText({{QStringLiteral("a.php?x=1&amp;y=2"), QStringLiteral("Strona"), 1}}, false,
                                          QStringLiteral("iso-8859-2"), c.name);
        // The list frame comes first in the main page, named List, with the escaped name as its
        // source.
        EXPECT_TRUE(main.contains(QStringLiteral("<FRAME SRC=\"") + c.written + QStringLiteral("\" NAME=\"List\">")))
            << main.toStdString();
        const QList<orvtest::ReadTag> frames = orvtest::StartTagsAsBrowserReadsThem(main, QStringLiteral("frame"));
        ASSERT_EQ(frames.size(), 2);
        // Read back, the first frame's source is the file name itself, whatever the case escaped
        // in it.
        EXPECT_EQ(frames.at(0).Value(QStringLiteral("src")), c.name);
        // The first entry's address was read out of a page as written there, and stays so.
        EXPECT_EQ(frames.at(1).Value(QStringLiteral("src")), QStringLiteral("a.php?x=1&y=2"));
    }
}
