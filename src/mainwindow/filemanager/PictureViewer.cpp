#include "mainwindow/filemanager/PictureViewer.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "platform/Prompts.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace orv {

namespace {

// The picture sits this far below the window's top edge (75 twips).
constexpr int kTopStrip = 5;

} // namespace

PictureViewer::PictureViewer(const QString &path, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
    , m_picView(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Podgląd plików graficznych"));
    setFocusPolicy(Qt::StrongFocus);
    m_picView->setFocusPolicy(Qt::NoFocus);
    m_picView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A click on the picture reaches the window, which closes on any click.
    m_picView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picView->move(0, kTopStrip);

    QImageReader reader(path);
    const QImage picture = reader.read();
    QSize size(200, 150);
    if (picture.isNull()) {
        ShowError(QStringLiteral("Wskazany plik zapisany jest w nieznanym formacie !"));
    } else {
        m_picView->setPixmap(QPixmap::fromImage(picture));
        size = picture.size() + QSize(0, kTopStrip);
    }

    // Large pictures are shown at their size too, in a window that fits the screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        size = size.boundedTo(room.size());
        resize(size.expandedTo(QSize(120, 40)));
        move(room.center() - rect().center());
    } else {
        resize(size);
    }
}

void PictureViewer::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        accept();
        return;
    default:
        // Other keys do nothing; they are not handed on either.
        event->accept();
    }
}

void PictureViewer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    accept();
}

void PictureViewer::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_picView->setGeometry(0, kTopStrip, width(), height());
}

void PictureViewerForm::ShowImageFile()
{
    PictureViewer viewer(DialogValue, PromptParent());
    viewer.exec();
}

PictureViewerForm &PictureViewerFormInForce()
{
    static PictureViewerForm form;
    return form;
}

} // namespace orv
