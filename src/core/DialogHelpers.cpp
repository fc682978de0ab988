#include "core/DialogHelpers.h"

#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>

#include <cmath>

namespace orv {
namespace {

constexpr double kTwipsPerPixel = 15.0;

} // namespace

void ShowError(const QString &message)
{
    Prompts().MessageBox(message, MsgBox::OkOnly | MsgBox::Critical, QStringLiteral("Orvanta"));
}

QPoint CenterFormPosition(double screenWidth, double screenHeight, double formWidth, double formHeight)
{
    const auto top = static_cast<int>(RoundHalfEven(static_cast<float>(screenHeight * 0.85)) / 2 - RoundHalfEven(formHeight) / 2);
    const auto left = static_cast<int>(RoundHalfEven(screenWidth) / 2 - RoundHalfEven(formWidth) / 2);
    return QPoint(left, top);
}

void CenterForm(QWidget *form)
{
    SetMousePointer(12);
    if (form) {
        QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->geometry();
            // A form not shown and not sized yet has no size of its own: the one it will be
            // shown at is what its layout asks for.
            const QSize size = form->isVisible() || form->testAttribute(Qt::WA_Resized)
                                   ? form->frameGeometry().size()
                                   : form->sizeHint().expandedTo(form->minimumSize());
            const QPoint twips = CenterFormPosition(area.width() * kTwipsPerPixel, area.height() * kTwipsPerPixel,
                                                    size.width() * kTwipsPerPixel, size.height() * kTwipsPerPixel);
            // A form taller than the screen would get its title bar above the screen, where it
            // cannot be grabbed any more; keep it at the top edge instead.
            const int x = area.left() + std::max(0, static_cast<int>(twips.x() / kTwipsPerPixel));
            const int y = area.top() + std::max(0, static_cast<int>(twips.y() / kTwipsPerPixel));
            form->move(x, y);
        }
    }
    SetMousePointer(0);
}

void SelectAllText(QWidget *control)
{
    if (!control)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->selectAll();
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
    } else {
        QMetaObject::invokeMethod(control, "selectAll");
    }
}

void DisableControlPair(QWidget *a, QWidget *b)
{
    if (a)
        a->setEnabled(false);
    if (b)
        b->setEnabled(false);
}

void EnableControlPair(QWidget *a, QWidget *b)
{
    if (a)
        a->setEnabled(true);
    if (b)
        b->setEnabled(true);
}

void NoOp()
{
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool IsEditorOpen()
{
    for (QWidget *form : FormRegistry::Forms())
        if (FormRegistry::Tag(form) == QLatin1String("edytor"))
            return true;
    return false;
}

bool IsEditorOpen2()
{
    return IsEditorOpen();
}

} // namespace orv
