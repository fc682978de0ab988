// "Wstaw" of the database import dialog as the user presses it: the dialog over an empty editor
// window in a frame with the main window's status bar, the file chosen through its open button
// and read through the reader program, then the style picked and "Wstaw" clicked. Timed from
// the click until the dialog has closed and the window has painted the inserted text (coloured).
//
// Two sources of about 65 000 records:
// - an 87-byte Excel 97 workbook stream (kept as it is, not in a compound file), opened as
//   "Excel 5.0" (the menu's item for Excel 5.0 and later), whose one sheet has one cell, in row
//   65 281: one field, 65 280 records, all empty but the last. Only Excel 97 has that many rows
//   (65 536; Excel 2.1 to 5.0 have 16 384, and a cell past them is damage that refuses the file);
// - a dBase table of 65 000 records of five fields (written with shapelib).
// Each in the style "Blokowy 1 | Reszta" and in "Tabela z nagłówkiem". Every run is checked: the
// document holds exactly the text the first run inserted, and one undo empties it again.

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "database/InsertDataBaseDialog.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/Prompts.h"

#include "support/DbfTables.h"
#include "support/PageFrame.h"
#include "support/RecordingPrompts.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QtEndian>

#include <map>

namespace {

constexpr int ExcelRecords = 65280;
constexpr int DbfRecords = 65000;

QByteArray Le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(value), bytes.data());
    return bytes;
}

QByteArray BiffRecord(int id, const QByteArray &data)
{
    return Le16(id) + Le16(static_cast<int>(data.size())) + data;
}

// The start record of an Excel 97 stream of the kind `kind` (the workbook's own part 0x0005, a
// worksheet 0x0010): version, kind, build, year, history flags, lowest version.
QByteArray Biff8Start(int kind)
{
    return BiffRecord(0x0809, Le16(0x0600) + Le16(kind) + Le16(0x0DBB) + Le16(0x07CC) + QByteArray(8, '\0'));
}

// An Excel 97 workbook stream: the workbook's part (its start, the sheet list naming one
// worksheet "Arkusz1" where it starts, its end), then the worksheet (its start, one LABEL cell in
// row 65 281 of the first column, cell format 0 and seven characters of one byte each, its end).
QByteArray FarCellSheet()
{
    const QByteArray name("Arkusz1");
    const QByteArray text("ostatni");
    const QByteArray listEntry = QByteArray(2, '\0') + QByteArray(1, char(name.size())) + QByteArray(1, '\0') + name;
    const int sheetStart = int(Biff8Start(0x0005).size()) + 4 + 4 + int(listEntry.size()) + 4;
    QByteArray sheetStartBytes(4, '\0');
    qToLittleEndian<quint32>(quint32(sheetStart), sheetStartBytes.data());
    return Biff8Start(0x0005) + BiffRecord(0x0085, sheetStartBytes + listEntry) + BiffRecord(0x000A, {})
           + Biff8Start(0x0010)
           + BiffRecord(0x0204, Le16(ExcelRecords) + Le16(0) + Le16(0) + Le16(int(text.size())) + QByteArray(1, '\0') + text)
           + BiffRecord(0x000A, {});
}

// The open dialog answers with the file of the benchmark.
struct AnsweringPrompts : orv::bench::RecordingPrompts
{
    QString file;
    QString OpenFileName(const orv::FileRequest &) override { return file; }
};

struct Setting : orv::bench::PageFrame
{
    AnsweringPrompts prompts;
    QString sheet = Write(QStringLiteral("daleko.xls"), FarCellSheet());
    QString table = dir.filePath(QStringLiteral("duza.dbf"));

    Setting()
    {
        orv::SetPromptService(&prompts);
        orv::TempDir = dir.path() + QLatin1Char('/');
        orv::TempFile = orv::TempDir + QStringLiteral("Orvanta.tmp");
        orv::bench::WriteCheckedDbfTable("bench_DatabaseInsert", table, DbfRecords);
        // The status bar of the main window, with its three panels.
        orv::AttachStatusBar(frame->statusBar());
        for (const char *key : {"status", "docsize", "docline"})
            orv::AddStatusPanel(QString::fromLatin1(key), qstrcmp(key, "status") == 0 ? 1 : 0);
        Show();
    }
    ~Setting() { orv::AttachStatusBar(nullptr); }
};

Setting &setting()
{
    static Setting s;
    return s;
}

QWidget *TextSurface(orv::OrvEditor *editor)
{
    auto *view = qobject_cast<QAbstractScrollArea *>(editor->focusProxy());
    return view ? view->viewport() : editor;
}

void CloseWindow(orv::TEditor *window)
{
    window->EditedText->SetTextModified(false);
    window->NeedToBeSaved = QStringLiteral("False");
    orv::UnloadWindow(window);
    QApplication::processEvents();
}

// The first run's text of each source and style, which every later run must insert again.
std::map<std::string, QString> &FirstTexts()
{
    static std::map<std::string, QString> texts;
    return texts;
}

void InsertRecords(benchmark::State &state, const QString &connect, bool excel, const QString &style)
{
    Setting &s = setting();
    s.prompts.file = excel ? s.sheet : s.table;
    const std::string key = (connect + style).toStdString();
    qsizetype characters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        orv::CreateNewDocumentWindow();
        orv::TEditor *window = orv::CurEditor.data();
        if (!window)
            return state.SkipWithError("no editor window");
        QApplication::processEvents();
        auto dialog = std::make_unique<orv::InsertDataBaseDialog>(connect);
        dialog->show();
        QApplication::processEvents();
        // The user chooses the file, as the open button does, and the style.
        qobject_cast<QToolButton *>(dialog->Toolbar1->widgetForAction(dialog->Toolbar1->actions().first()))->click();
        if (dialog->Wstaw->count() == 0)
            return state.SkipWithError(("no fields read: " + s.prompts.Last()).toStdString().c_str());
        dialog->Sposob->setCurrentIndex(dialog->Sposob->findText(style));
        // The reader for the insertion has started meanwhile, as while the user chose.
        QThread::msleep(300);
        s.prompts.messages.clear();
        state.ResumeTiming();

        dialog->Command5->click();
        QApplication::processEvents();
        TextSurface(window->EditedText)->repaint();

        state.PauseTiming();
        const bool closed = !dialog->isVisible();
        const QString text = window->EditedText->Text();
        window->mn_undo_Click();
        const bool undone = window->EditedText->Length() == 0;
        dialog.reset();
        CloseWindow(window);
        state.ResumeTiming();
        if (!closed)
            return state.SkipWithError("the dialog stayed open");
        if (!s.prompts.messages.isEmpty())
            return state.SkipWithError(s.prompts.Last().toStdString().c_str());
        auto first = FirstTexts().try_emplace(key, text).first;
        if (text.isEmpty() || text != first->second)
            return state.SkipWithError("the inserted text is not what the first run inserted");
        if (!undone)
            return state.SkipWithError("one undo did not empty the document");
        characters = text.size();
    }
    state.counters["records"] = excel ? ExcelRecords : DbfRecords;
    state.counters["characters"] = static_cast<double>(characters);
}

void BM_ExcelFarCellBlock1(benchmark::State &state)
{
    InsertRecords(state, QStringLiteral("Excel 5.0;"), true, QStringLiteral("Blokowy 1 | Reszta"));
}
void BM_ExcelFarCellTableWithHeader(benchmark::State &state)
{
    InsertRecords(state, QStringLiteral("Excel 5.0;"), true, QString::fromUtf8("Tabela z nagłówkiem"));
}
void BM_DbfBlock1(benchmark::State &state)
{
    InsertRecords(state, QStringLiteral("DBase IV;"), false, QStringLiteral("Blokowy 1 | Reszta"));
}
void BM_DbfTableWithHeader(benchmark::State &state)
{
    InsertRecords(state, QStringLiteral("DBase IV;"), false, QString::fromUtf8("Tabela z nagłówkiem"));
}

BENCHMARK(BM_ExcelFarCellBlock1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ExcelFarCellTableWithHeader)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DbfBlock1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DbfTableWithHeader)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
