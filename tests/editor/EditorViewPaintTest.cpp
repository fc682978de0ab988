// What the view paints when the program moves the selection word by word (a spelling check, a
// search): the screen ends up as a whole paint would show it, yet only the lines that changed
// and the rows that scroll into sight are painted.

#include "editor/OrvEditor.h"

#include "EditorViewFixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// Records the regions the viewport is asked to paint.
class PaintRegions : public QObject
{
public:
    explicit PaintRegions(QWidget *watched) : QObject(watched) { watched->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent *>(event)->region());
        return false;
    }
};

qint64 Area(const QRegion &region)
{
    qint64 area = 0;
    for (const QRect &rect : region)
        area += qint64(rect.width()) * rect.height();
    return area;
}

class EditorViewPaintTest : public orvtest::EditorViewFixture
{
protected:
    void SetUp() override
    {
        // The caret shows steadily, so that the screen and a fresh paint agree on it.
        m_flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        EditorViewFixture::SetUp();
        QString text;
        for (int line = 0; line < 400; ++line) {
            for (int word = 0; word < 6 + line % 5; ++word)
                text += QStringLiteral("word%1x%2 ").arg(line).arg(word);
            // Every seventh line is long enough to wrap into several rows.
            if (line % 7 == 3)
                text += QStringLiteral("and a much longer tail of words that runs past the edge of the view ").repeated(3);
            text += QStringLiteral("\r\n");
        }
        editor->SetText(text);
        editor->SetSelStart(0);
        Settle();
    }

    void TearDown() override
    {
        EditorViewFixture::TearDown();
        QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
    }

    static void Settle()
    {
        for (int round = 0; round < 5; ++round)
            QApplication::processEvents();
    }

    // The viewport as the screen shows it now, and as a paint of the whole viewport shows it.
    QImage OnScreen() const
    {
        const QPoint at = Viewport()->mapTo(window.get(), QPoint(0, 0));
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
            window->winId(), at.x(), at.y(), Viewport()->width(), Viewport()->height());
        return shot.toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage Painted() const { return Viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Selects the word `word` of line `line` as a spelling check does (start, then length) and
    // lets the view show it.
    void SelectWord(int line, int word)
    {
        const QString name = QStringLiteral("word%1x%2").arg(line).arg(word);
        const qsizetype at = editor->Text().indexOf(name + QLatin1Char(' '));
        ASSERT_GE(at, 0) << name.toStdString();
        editor->SetSelStart(at);
        editor->SetSelLength(name.size());
        Settle();
    }

private:
    int m_flashTime = 0;
};

TEST_F(EditorViewPaintTest, TheScreenShowsWhatAWholePaintShowsAfterEveryWord)
{
    ASSERT_TRUE(View()->hasFocus());
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "not wrapped");
        editor->SetWordWrap(wrap);
        editor->SetSelStart(0);
        Settle();
        // Down word by word as a check goes (a scroll of a row or two for most), a word in
        // sight, a jump back up by a few lines, one far up and one far down.
        std::vector<std::pair<int, int>> words;
        for (int line = 0; line < 60; line += 2)
            words.push_back({line, line % 6});
        words.insert(words.end(), {{58, 1}, {50, 2}, {47, 0}, {3, 4}, {300, 5}, {301, 0}, {399, 1}});
        for (const auto &[line, word] : words) {
            SCOPED_TRACE(QStringLiteral("line %1 word %2").arg(line).arg(word).toStdString());
            SelectWord(line, word);
            const QRect caret = editor->CaretRect();
            EXPECT_GE(caret.top(), 0);
            EXPECT_LE(caret.bottom(), Viewport()->height());
            ASSERT_EQ(OnScreen(), Painted());
        }
    }
}

TEST_F(EditorViewPaintTest, AWordShownByTheProgramPaintsItsLinesNotTheWholeView)
{
    const qint64 whole = qint64(Viewport()->width()) * Viewport()->height();
    auto *paints = new PaintRegions(Viewport());

    // In sight: the line the selection leaves and the line it comes to.
    SelectWord(2, 1);
    SelectWord(5, 3);
    ASSERT_FALSE(paints->regions.empty());
    for (const QRegion &region : paints->regions)
        EXPECT_LT(Area(region), whole / 2);

    // Just below sight: the view moves by a row or two, and only they are painted anew.
    int line = 6;
    while (editor->CaretRect().bottom() < Viewport()->height() - editor->CaretRect().height())
        SelectWord(++line, 0);
    paints->regions.clear();
    SelectWord(line + 2, 0);
    SelectWord(line + 4, 1);
    ASSERT_FALSE(paints->regions.empty());
    for (const QRegion &region : paints->regions)
        EXPECT_LT(Area(region), whole / 2);
    EXPECT_EQ(OnScreen(), Painted());
}

} // namespace
