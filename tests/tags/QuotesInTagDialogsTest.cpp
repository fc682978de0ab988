#include "tags/BodyDialog.h"
#include "tags/EmbedDialog.h"
#include "tags/FormDialogs.h"
#include "tags/FrameDialogs.h"
#include "tags/ImageDialog.h"
#include "tags/InlineTagBuilders.h"
#include "tags/InlineTagDialogs.h"
#include "tags/TableCellDialog.h"
#include "tags/TableDialog.h"
#include "tags/TableRowDialog.h"
#include "tags/TagEditors.h"

#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "editor/EditPopup.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagEditorIndex.h"
#include "editor/UndoIO.h"

#include "DialogButtons.h"
#include "EditorWindowFixture.h"
#include "QtPrinters.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// One text field of a tag dialog, reached through the dialog's own member.
struct Field
{
    std::function<void(QDialog &, const QString &)> Set;
    std::function<QString(QDialog &)> Get;
};

template <class Dialog>
Field Line(QLineEdit *Dialog::*member)
{
    return {[member](QDialog &d, const QString &text) { (dynamic_cast<Dialog &>(d).*member)->setText(text); },
            [member](QDialog &d) { return (dynamic_cast<Dialog &>(d).*member)->text(); }};
}

template <class Dialog>
Field Combo(QComboBox *Dialog::*member)
{
    return {[member](QDialog &d, const QString &text) { (dynamic_cast<Dialog &>(d).*member)->setEditText(text); },
            [member](QDialog &d) { return (dynamic_cast<Dialog &>(d).*member)->currentText(); }};
}

Field Face()
{
    return {[](QDialog &d, const QString &text) { dynamic_cast<FontDialog &>(d).SelectFace(text); },
            [](QDialog &d) { return dynamic_cast<FontDialog &>(d).Czcionka->currentText(); }};
}

// A value typed with quotes that, written as it stands, would end the value and open an
// attribute of its own.
const QString Typed = QStringLiteral("x\" onclick=\"alert(1)");
const QString Written = QStringLiteral("\"x&quot; onclick=&quot;alert(1)\"");

} // namespace

class QuotesInTagDialogsTest : public orvtest::DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        UnloadInlineTagDialogs();
        ClearTagEditors();
        InstallTagEditors();
    }

    void TearDown() override
    {
        ClearTagEditors();
        UnloadInlineTagDialogs();
        DocumentWindowTest::TearDown();
    }

    // "Edytuj znacznik..." with the caret in the tag that starts the document.
    static bool EditFirstTag(const std::function<void(QDialog &)> &drive)
    {
        CurText->SetSelStart(1);
        PrepareEditPopup(*CurEditor);
        return orvtest::DriveModal<QDialog>([] { xmn_item_Click(); }, drive);
    }

    const orvtest::StepsCloseDialogs m_stepsClose;
};

// A quote typed into any field of a tag dialog stays inside its value, as &quot; in a quoted
// value, and the dialog shows it as typed when the tag is edited again.
TEST_F(QuotesInTagDialogsTest, ATypedQuoteStaysInsideItsValueAndReadsBackAsTyped)
{
    struct Case
    {
        const char *what;
        const char *tag;        // the tag the document starts with
        const char *attribute;  // the attribute the field writes
        Field field;
    };
    const Case cases[] = {
        {"rule width", "<HR>", "WIDTH", Line(&LineEditDialog::Dlugosc)},
        {"rule height", "<HR WIDTH=5>", "SIZE", Line(&LineEditDialog::Wysokosc)},
        {"font face", "<FONT SIZE=2>", "FACE", Face()},
        {"link address", "<A HREF=\"a.htm\">", "HREF", Combo(&AnchorDialog::HREF)},
        {"link target", "<A HREF=\"a.htm\">", "TARGET", Combo(&AnchorDialog::parm)},
        {"picture source", "<IMG SRC=\"a.gif\">", "SRC", Line(&ImageDialog::Source)},
        {"picture text", "<IMG SRC=\"a.gif\">", "ALT", Line(&ImageDialog::Alt)},
        {"picture width", "<IMG SRC=\"a.gif\">", "WIDTH", Line(&ImageDialog::szerokosc)},
        {"object source", "<EMBED SRC=\"a.avi\">", "SRC", Line(&EmbedDialog::Source)},
        {"object width", "<EMBED SRC=\"a.avi\">", "WIDTH", Line(&EmbedDialog::szerokosc)},
        {"form action", "<FORM ACTION=\"a.cgi\" METHOD=\"GET\">", "ACTION", Combo(&FormShapeDialog::action)},
        {"form target", "<FORM ACTION=\"a.cgi\" METHOD=\"GET\">", "TARGET", Combo(&FormShapeDialog::Target)},
        {"page background", "<BODY>", "BACKGROUND", Line(&BodyDialog::background)},
        {"table background", "<TABLE>", "BACKGROUND", Line(&TableDialog::BackGround)},
        {"table width", "<TABLE>", "WIDTH", Line(&TableDialog::Width_)},
        {"table border", "<TABLE>", "BORDER", Line(&TableDialog::Border)},
        {"table spacing", "<TABLE>", "CELLSPACING", Line(&TableDialog::cellspacing)},
        {"cell background", "<TD>", "BACKGROUND", Line(&TableCellDialog::tlo)},
        {"cell width", "<TD>", "WIDTH", Line(&TableCellDialog::szer)},
        {"header cell height", "<TH>", "HEIGHT", Line(&TableCellDialog::wys)},
        {"frame source", "<FRAME SRC=\"a.htm\">", "SRC", Combo(&FrameDialog::src)},
        {"frame name", "<FRAME SRC=\"a.htm\">", "NAME", Line(&FrameDialog::Name_)},
        {"inline frame source", "<IFRAME SRC=\"a.htm\">", "SRC", Combo(&IFrameDialog::src)},
        {"inline frame width", "<IFRAME SRC=\"a.htm\">", "WIDTH", Line(&IFrameDialog::Width_)},
        {"frame set columns", "<FRAMESET ROWS=\"*\">", "COLS", Line(&FrameSetDialog::cols)},
    };
    // A typed number must begin with a digit where the dialog writes only numbers.
    const QString typed = QStringLiteral("1") + Typed;
    const QString written = QStringLiteral("\"1") + Written.mid(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString tail = QStringLiteral("tekst\r\n<img src=\"img/node.gif\">\r\n");
        TEditor *window = WindowWith(QString::fromUtf8(c.tag) + tail);
        ASSERT_TRUE(EditFirstTag([&](QDialog &d) {
            c.field.Set(d, typed);
            Ok(d);
        }));
        const QString text = Text();
        const qsizetype end = TagEndOutsideQuotes(text, 0);
        ASSERT_GT(end, 0);
        // The tag is whole: it ends at its own ">", holds the value once, quoted, and no
        // attribute of the typed text; the text behind it is as it was.
        EXPECT_EQ(text.mid(end + 1), tail);
        const QString tag = text.left(end);
        bool found = false;
        for (const TagAttribute &attribute : ParseTagAttributes(tag)) {
            EXPECT_NE(attribute.Name.toLower(), QStringLiteral("onclick")) << tag.toStdString();
            if (attribute.Name.compare(QLatin1String(c.attribute), Qt::CaseInsensitive) == 0) {
                found = true;
                EXPECT_EQ(attribute.Text, QString::fromUtf8(c.attribute) + u'=' + written);
            }
        }
        EXPECT_TRUE(found) << tag.toStdString();

        // Edited again, the field shows the quote, and OK gives the same tag back.
        ASSERT_TRUE(EditFirstTag([&](QDialog &d) {
            EXPECT_EQ(c.field.Get(d), typed);
            Ok(d);
        }));
        EXPECT_EQ(Text(), text);
        Discard(window);
    }
}

// A value read from a tag that holds a quote (written with single quotes) is written back with
// its quote inside a double-quoted value, also where the dialog has no field for it.
TEST_F(QuotesInTagDialogsTest, AQuoteReadFromTheTagIsWrittenBackInsideItsValue)
{
    const struct
    {
        const char *tag;
        const char *expected;
    } cases[] = {
        {"<TR BGCOLOR='a\"b'>", "<TR BGCOLOR=\"a&quot;b\">"},
        {"<TD BGCOLOR='a\"b'>", "<TD BGCOLOR=\"a&quot;b\">"},
        {"<BODY TEXT='a\"b'>", "<BODY TEXT=\"a&quot;b\">"},
        {"<HR COLOR='a\"b'>", "<HR COLOR=\"a&quot;b\">"},
        {"<A HREF='say \"hi\"'>", "<A HREF=\"say &quot;hi&quot;\">"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        TEditor *window = WindowWith(QString::fromUtf8(c.tag) + QStringLiteral("x"));
        ASSERT_TRUE(EditFirstTag([](QDialog &d) { Ok(d); }));
        EXPECT_EQ(Text(), QString::fromUtf8(c.expected) + QStringLiteral("x"));
        Discard(window);
    }
}

// The fields of the form elements dialog, inserted at the caret.
TEST_F(QuotesInTagDialogsTest, AQuoteTypedIntoAFormFieldStaysInsideItsValue)
{
    const struct
    {
        FormElementKind kind;
        const char *expected;
    } cases[] = {
        // Only the quote is written as a reference: a ">" inside a quoted value ends nothing.
        {FormElementKind::Text, "<INPUT TYPE=\"TEXT\" NAME=\"n&quot;1\" VALUE=\"v&quot;>\">"},
        {FormElementKind::Hidden, "<INPUT TYPE=\"HIDDEN\" NAME=\"n&quot;1\" VALUE=\"v&quot;>\">"},
    };
    for (const auto &c : cases) {
        TEditor *window = WindowWith(QString());
        ASSERT_TRUE(orvtest::DriveModal<FormElementsDialog>([&] { ShowFormElementsDialog(c.kind); },
                                                            [](FormElementsDialog &d) {
                                                                d.Name_->setText(QStringLiteral("n\"1"));
                                                                d.Value_->setText(QStringLiteral("v\">"));
                                                                Ok(d);
                                                            }));
        EXPECT_EQ(Text(), QString::fromUtf8(c.expected));
        Discard(window);
    }
}

// A tag made broken by a stray quote is rewritten alone: the tag on the next line, which its
// quote seemed to reach, stays as it was.
TEST_F(QuotesInTagDialogsTest, RewritingATagWithAStrayQuoteLeavesTheNextTagAlone)
{
    const QString next = QStringLiteral("\r\n<img src=\"img/node.gif\">\r\n<p>x</p>\r\n");
    TEditor *window = WindowWith(QStringLiteral("<HR WIDTH=50%\" onclick=\"x SIZE=9>") + next);
    ASSERT_TRUE(EditFirstTag([](QDialog &d) {
        auto &dialog = dynamic_cast<LineEditDialog &>(d);
        EXPECT_EQ(dialog.Dlugosc->text(), QStringLiteral("50%\""));
        dialog.Dlugosc->setText(QStringLiteral("60%"));
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<HR WIDTH=60% onclick=\"x SIZE=9>") + next);
    // One undo step gives the old tag back.
    window->UNDO().DoUndo(window->EditedText);
    EXPECT_EQ(Text(), QStringLiteral("<HR WIDTH=50%\" onclick=\"x SIZE=9>") + next);

    // Confirmed unchanged, only the rule's own value is put right.
    ASSERT_TRUE(EditFirstTag([](QDialog &d) { Ok(d); }));
    EXPECT_EQ(Text(), QStringLiteral("<HR WIDTH=\"50%&quot;\" onclick=\"x SIZE=9>") + next);
}
