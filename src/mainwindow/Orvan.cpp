#include "mainwindow/Orvan.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QStatusBar>

namespace orv {
namespace {

// Qt's MDI area takes Ctrl+Tab and Ctrl+Shift+Tab for itself, application-wide; the editor
// window switches windows on those keys in the program's own order, so they must reach it.
class FrameMdiArea : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier))
                return false;
        }
        return QMdiArea::eventFilter(object, event);
    }
};

} // namespace

Orvan::Orvan(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Orvanta - Edytor HTML - Wersja ") + VersionText());
    m_mdiArea = new FrameMdiArea(this);
    setCentralWidget(m_mdiArea);

    AttachStatusBar(statusBar());
    AddStatusPanel(QStringLiteral("status"), 1);
    AddStatusPanel(QStringLiteral("docsize"));
    AddStatusPanel(QStringLiteral("docline"));

    SetPromptParent(this);
    FormRegistry::RegisterForm(this, QStringLiteral("main"));
    resize(1000, 700);
}

Orvan::~Orvan()
{
    AttachStatusBar(nullptr);
}

} // namespace orv
