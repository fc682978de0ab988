#include "mainwindow/Orvan.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QMdiArea>
#include <QStatusBar>

namespace orv {

Orvan::Orvan(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Orvanta - Edytor HTML - Wersja ") + VersionText());
    m_mdiArea = new QMdiArea(this);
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
