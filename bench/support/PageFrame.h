// The setting of the benchmarks that open pages as the user does: a program folder with its
// configuration, and a frame like the main window's, whose area takes the editor windows.
#pragma once

#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/SharedState.h"
#include "editor/Colorize.h"
#include "editor/EditorFrame.h"
#include "platform/Port.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>

#include <memory>

namespace orv::bench {

// Colouring on, in the program's usual colours.
inline constexpr const char *kColouringSettings =
    "[Colorize]\r\nUseColorize=True\r\nGlobalColor=000000\r\nTagsColor=000080\r\n"
    "LinksColor=008000\r\nCommentsColor=808080\r\n";

struct PageFrame
{
    QTemporaryDir dir;
    std::unique_ptr<QMainWindow> frame;
    struct FrameArea final : orv::EditorFrame
    {
        QMdiArea *area = nullptr;
        QMdiArea *Area() override { return area; }
    } frameArea;

    // The configuration `settings` and the frame, not shown yet.
    explicit PageFrame(const QByteArray &settings = kColouringSettings)
    {
        orv::ProgramDir = dir.path() + QLatin1Char('/');
        orv::MainIni.Init(Write(QStringLiteral("Orvanta.ini"), settings));
        orv::LoadColorSettings();
        frame = std::make_unique<QMainWindow>();
        auto *area = new QMdiArea(frame.get());
        frame->setCentralWidget(area);
        frame->resize(1000, 700);
        frameArea.area = area;
        orv::Port<orv::EditorFrame>::Install(&frameArea);
    }

    ~PageFrame() { orv::Port<orv::EditorFrame>::Install(nullptr); }

    // Writes a file into the program folder; its path.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        orv::WriteFileAtomic(path, bytes);
        return path;
    }

    void Show()
    {
        frame->show();
        QApplication::processEvents();
    }
};

} // namespace orv::bench
