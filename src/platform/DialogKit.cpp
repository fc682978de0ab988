#include "platform/DialogKit.h"

#include "platform/HelpService.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

// A dialog's column that is never narrower than the dialog's title needs in a title bar, so the
// window manager does not cut the title of a dialog with few controls.
class TitledColumn : public QVBoxLayout
{
public:
    explicit TitledColumn(QDialog *dialog) : QVBoxLayout(dialog) {}

    QSize minimumSize() const override { return QVBoxLayout::minimumSize().expandedTo(TitleSize()); }
    QSize sizeHint() const override { return QVBoxLayout::sizeHint().expandedTo(TitleSize()); }

private:
    QSize TitleSize() const
    {
        const QWidget *dialog = parentWidget();
        return dialog ? QSize(TitleBarWidth(*dialog), 0) : QSize();
    }
};

} // namespace

int TitleBarWidth(const QWidget &window)
{
    if (window.windowTitle().isEmpty())
        return 0;
    // Title bars show the title in bold, beside the window's icon and its buttons.
    QFont font = window.font();
    font.setBold(true);
    constexpr int titleBarButtons = 120;
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + titleBarButtons;
}

QVBoxLayout *BeginDialog(QDialog *dialog, const QString &name, const QString &title)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    return new TitledColumn(dialog);
}

void ShowEveryTab(QTabWidget *tabs)
{
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
}

QPushButton *NewPlainButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QIcon HelpIcon(const QStyle *style)
{
    // An icon theme may name a picture that cannot be drawn here (a vector file without its
    // engine, a size it lacks), and a button would show nothing: only an icon that gives a
    // picture at a button's size is taken, the theme's first, then the style's, then Qt's own.
    const QIcon candidates[] = {
        QIcon::fromTheme(QStringLiteral("help-contents")),
        QIcon::fromTheme(QStringLiteral("help-browser")),
        style->standardIcon(QStyle::SP_DialogHelpButton),
        QIcon(QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-help-16.png")),
        style->standardIcon(QStyle::SP_MessageBoxQuestion),
    };
    for (const QIcon &icon : candidates)
        if (!icon.pixmap(QSize(16, 16)).isNull())
            return icon;
    return {};
}

QPushButton *NewHelpButton(QWidget *parent, const QString &name, int helpContext)
{
    QPushButton *button = NewPlainButton(parent, name, QString());
    button->setIcon(HelpIcon(button->style()));
    button->setProperty("helpContext", helpContext);
    QObject::connect(button, &QPushButton::clicked, button,
                     [button] { Help().ShowHelpContext(button->property("helpContext").toInt()); });
    return button;
}

void AddOkCancelButtons(QDialog *dialog, QBoxLayout *box, QPushButton *&ok, QPushButton *&cancel,
                        const OkCancelRow &row)
{
    ok = new QPushButton(row.okCaption, dialog);
    ok->setObjectName(row.okName);
    cancel = new QPushButton(row.cancelCaption, dialog);
    cancel->setObjectName(row.cancelName);
    QPushButton *help = row.help ? NewHelpButton(dialog, row.helpName, row.helpContext) : nullptr;
    if (row.help)
        *row.help = help;

    // A button left alone takes Enter while it has the focus, as every button of a dialog does.
    const bool focusedTakesEnter = row.enter == EnterPresses::FocusedOrOk || row.enter == EnterPresses::Focused;
    if (row.enter == EnterPresses::Ok || row.enter == EnterPresses::FocusedOrOk)
        ok->setDefault(true);
    else if (row.enter == EnterPresses::Nothing)
        ok->setAutoDefault(false);
    if (!focusedTakesEnter)
        cancel->setAutoDefault(false);
    if (help && focusedTakesEnter)
        help->setAutoDefault(true);

    if (help && row.helpAt == HelpAt::Start)
        box->addWidget(help);
    if (row.space == RowSpace::BeforeOk)
        box->addStretch();
    box->addWidget(ok);
    box->addWidget(cancel);
    if (row.space == RowSpace::BeforeHelp)
        box->addStretch();
    if (help && row.helpAt == HelpAt::End)
        box->addWidget(help);

    if (row.cancelRejects)
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QHBoxLayout *AddOkCancelRow(QDialog *dialog, QBoxLayout *layout, QPushButton *&ok, QPushButton *&cancel,
                            const OkCancelRow &row)
{
    auto *buttons = new QHBoxLayout;
    AddOkCancelButtons(dialog, buttons, ok, cancel, row);
    layout->addLayout(buttons);
    return buttons;
}

bool FocusMovesToAnotherControl(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace orv
