/*
 * Tests JavaInsertMethod, which takes a body part and an optional head part and either writes them
 * into the current editor or puts them on the clipboard. For the document, the head part plus CR
 * LF goes before the first "</head>" found within the first 500 characters. The body part goes at
 * the caret, or at the selection start without replacing the selection. The caret ends behind the
 * body part, and the whole insertion is one undo step. When no head end is found, head part, CR LF
 * and body part all go to the caret.
 */
#include "scripts/JavaInsert.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class JavaInsertTest : public orvtest::ActiveEditorWindowTest
{
};

struct PlaceCase
{
    const char *name;
    QString text;
    qsizetype caret;
    qsizetype selection;
    QString body;
    QString head;
    QString expected;
    qsizetype expectedCaret;
};

// Exactly 500 characters, the width of the window searched for the head end.
const QString Filler = QString(500, u'x');

TEST_F(JavaInsertTest, ScriptPartsGoToTheCaretAndBeforeTheHeadEnd)
{
    const QString page = QStringLiteral("<html><head><title>T</title></head><body></body></html>");
    const qsizetype headEnd = page.indexOf(QStringLiteral("</head>"));
    const qsizetype inBody = page.indexOf(QStringLiteral("</body>"));
    // Worked cases: at the caret (inBody), "[H]\r\n" adds 5 characters ahead of it and "[B]" adds
    // 3, so the caret ends at inBody + 8. With the caret exactly at the head end, the body part
    // goes first. A "</head>" running past index 500 is not found. One that ends at character 500
    // (493 x's + 7) is found.
    const PlaceCase cases[] = {
        {"caret in the body", page, inBody, 0, QStringLiteral("[B]"), QStringLiteral("[H]"),
         QStringLiteral("<html><head><title>T</title>[H]\r\n</head><body>[B]</body></html>"), inBody + 5 + 3},
        {"caret in the head, before its end", page, 6, 0, QStringLiteral("[B]"), QStringLiteral("[H]"),
         QStringLiteral("<html>[B]<head><title>T</title>[H]\r\n</head><body></body></html>"), 6 + 3},
        {"caret right at the head end", page, headEnd, 0, QStringLiteral("[B]"), QStringLiteral("[H]"),
         QStringLiteral("<html><head><title>T</title>[B][H]\r\n</head><body></body></html>"), headEnd + 3},
        {"one-part script still gets its line break before the head end", page, inBody, 0, QStringLiteral("[B]"),
         QString(), QStringLiteral("<html><head><title>T</title>\r\n</head><body>[B]</body></html>"), inBody + 2 + 3},
        {"head end in capitals", QStringLiteral("<HEAD></HEAD><BODY></BODY>"), 19, 0, QStringLiteral("[B]"),
         QStringLiteral("[H]"), QStringLiteral("<HEAD>[H]\r\n</HEAD><BODY>[B]</BODY>"), 19 + 5 + 3},
        {"selection stays behind the body part", page, inBody - 6, 6, QStringLiteral("[B]"), QStringLiteral("[H]"),
         QStringLiteral("<html><head><title>T</title>[H]\r\n</head>[B]<body></body></html>"), inBody - 6 + 5 + 3},
        {"only the first head end counts", QStringLiteral("<head></head>x</head>"), 14, 0, QStringLiteral("[B]"),
         QStringLiteral("[H]"), QStringLiteral("<head>[H]\r\n</head>x[B]</head>"), 14 + 5 + 3},
        {"head end beyond the first 500 characters", Filler + QStringLiteral("</head><body>"), 3, 0,
         QStringLiteral("[B]"), QStringLiteral("[H]"),
         Filler.left(3) + QStringLiteral("[H]\r\n[B]") + Filler.mid(3) + QStringLiteral("</head><body>"), 3 + 8},
        {"head end cut by the 500th character", Filler.left(495) + QStringLiteral("</head>"), 0, 0,
         QStringLiteral("[B]"), QStringLiteral("[H]"),
         QStringLiteral("[H]\r\n[B]") + Filler.left(495) + QStringLiteral("</head>"), 8},
        {"head end ending at the 500th character", Filler.left(493) + QStringLiteral("</head><body>"), 506, 0,
         QStringLiteral("[B]"), QStringLiteral("[H]"),
         Filler.left(493) + QStringLiteral("[H]\r\n</head><body>[B]"), 506 + 5 + 3},
        {"no head end", QStringLiteral("<p>tekst</p>"), 3, 0, QStringLiteral("[B]"), QStringLiteral("[H]"),
         QStringLiteral("<p>[H]\r\n[B]tekst</p>"), 3 + 8},
        {"empty document, one-part script", QString(), 0, 0, QStringLiteral("[B]"), QString(),
         QStringLiteral("\r\n[B]"), 5},
        {"lines of CR LF count two", QStringLiteral("<head>\r\n</head>\r\n<body>\r\n"), 17, 0,
         QStringLiteral("[B]"), QStringLiteral("[H]"),
         QStringLiteral("<head>\r\n[H]\r\n</head>\r\n[B]<body>\r\n"), 17 + 5 + 3},
    };
    for (const PlaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        Text().SetText(c.text);
        Caret(editor, c.caret, c.selection);
        const int stepsBefore = editor->UNDO().ChangeCount();

        // The body part goes in first, then the head part, which comes out in front of the body
        // part when the caret is at the head end.
        JavaInsertMethod(c.body, c.head, ScriptTarget::Document);

        EXPECT_EQ(Text().Text(), c.expected);
        EXPECT_EQ(Text().SelStart(), c.expectedCaret);
        // One undo takes the whole script out again.
        EXPECT_EQ(editor->UNDO().ChangeCount(), stepsBefore + 1);
        editor->UNDO().DoUndo(editor->EditedText);
        EXPECT_EQ(Text().Text(), c.text);
    }
}

// For the clipboard, the text is the head part, CR LF and the body part. An empty head part still
// leaves the leading CR LF. Document and caret stay put.
TEST_F(JavaInsertTest, ClipboardGetsHeadLineBreakAndBodyAndTheDocumentStays)
{
    const struct
    {
        const char *name;
        QString body;
        QString head;
        QString expected;
    } cases[] = {
        {"two parts", QStringLiteral("<b>"), QStringLiteral("<h>"), QStringLiteral("<h>\r\n<b>")},
        {"one part gets a line break in front", QStringLiteral("<b>"), QString(), QStringLiteral("\r\n<b>")},
    };
    const QString page = QStringLiteral("<head></head><body></body>");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Text().SetText(page);
        Caret(editor, 19);
        QApplication::clipboard()->setText(QStringLiteral("stare"));

        JavaInsertMethod(c.body, c.head, ScriptTarget::Clipboard);

        EXPECT_EQ(QApplication::clipboard()->text(), c.expected);
        EXPECT_EQ(Text().Text(), page);
        EXPECT_EQ(Text().SelStart(), 19);
    }
}

// Without an editor, the document target does nothing, not even a clipboard write. The clipboard
// target works as usual.
TEST_F(JavaInsertTest, WithoutAnEditorWindowOnlyTheClipboardWorks)
{
    Discard(editor);
    CurEditor = nullptr;
    CurText = nullptr;
    QApplication::clipboard()->setText(QStringLiteral("stare"));

    JavaInsertMethod(QStringLiteral("<b>"), QStringLiteral("<h>"), ScriptTarget::Document);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("stare"));

    JavaInsertMethod(QStringLiteral("<b>"), QStringLiteral("<h>"), ScriptTarget::Clipboard);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("<h>\r\n<b>"));
}

} // namespace
