/*
 * Builds the modal dialog for a word the dictionaries lack, and OwnDialogs, which makes it on
 * first use and asks whether to stop. OwnDialogs::NotFound calls Ask, which fills the word, its
 * replacement and the proposals, then blocks in exec. Add, Ignore and Change end exec through
 * Press, which saves the ChangeTo text and the command. Cancel, Esc and the close box go through
 * reject, which records Cancel. StopChecking asks a yes/no question over the dialog if it exists,
 * otherwise over the control's window.
 */
#include "spellcheck/orvdic/NotFoundDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace orv::orvdic {

namespace {

// The dialog is laid out in twips: 15 to a pixel at 96 dots to the inch.
constexpr int NotFoundTwipsPerPixel = 15;

int NotFoundPixels(int twips)
{
    // Adding half a pixel (7 twips) rounds to the nearest pixel instead of down: 112 twips gives
    // 119/15 = 7, and 113 gives 120/15 = 8.
    return (twips + NotFoundTwipsPerPixel / 2) / NotFoundTwipsPerPixel;
}

void NotFoundPlace(QWidget *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(NotFoundPixels(left), NotFoundPixels(top), NotFoundPixels(width), NotFoundPixels(height));
}

QLabel *NotFoundLabel(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
                      int height)
{
    auto *label = new QLabel(text, parent);
    NotFoundPlace(label, name, left, top, width, height);
    return label;
}

QPushButton *NotFoundButton(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *button = new QPushButton(text, parent);
    // Every button has the same size, 1065 by 390 twips, which is 71 by 26 pixels.
    NotFoundPlace(button, name, left, top, 1065, 390);
    // No button answers Enter by itself.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

NotFoundDialog::NotFoundDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NotFound"));
    setWindowTitle(QStringLiteral("Brak słowa w słowniku"));
    // 342 by 154 pixels; the width may grow later in the constructor when the captions need more
    // room.
    setFixedSize(NotFoundPixels(5130), NotFoundPixels(2310));

    NotFoundLabel(this, "Label1", QStringLiteral("Nieznane słowo"), 75, 112, 1365, 240);
    // Left empty here; Ask puts the unknown word into it.
    m_missing = NotFoundLabel(this, "Missing", QString(), 1425, 75, 3690, 315);
    m_missing->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_missing->setLineWidth(1);
    m_missing->setBackgroundRole(QPalette::Window);
    m_missing->setAutoFillBackground(true);
    QFont bold = m_missing->font();
    bold.setBold(true);
    m_missing->setFont(bold);

    auto *label2 = NotFoundLabel(this, "Label2", QStringLiteral("Zmień na"), 75, 375, 1290, 240);
    m_changeTo = new QLineEdit(this);
    NotFoundPlace(m_changeTo, "ChangeTo", 1425, 375, 3690, 285);
    label2->setBuddy(m_changeTo);

    auto *label3 = NotFoundLabel(this, "Label3", QStringLiteral("Propozycje"), 75, 675, 1290, 240);
    m_lista = new QListWidget(this);
    NotFoundPlace(m_lista, "Lista", 0, 975, 2790, 1230);
    label3->setBuddy(m_lista);
    // A click (or Enter on an entry) takes the entry into ChangeTo; an empty one changes nothing.
    const auto take = [this](QListWidgetItem *item) {
        // The item can be null, for example when clear in Ask takes away the current entry.
        if (item && !item->text().isEmpty())
            m_changeTo->setText(item->text());
    };
    connect(m_lista, &QListWidget::itemClicked, this, take);
    connect(m_lista, &QListWidget::itemActivated, this, take);
    // Moving through the list with the keys chooses as a click does.
    connect(m_lista, &QListWidget::currentItemChanged, this, [take](QListWidgetItem *item) { take(item); });

    QPushButton *cancel = NotFoundButton(this, "Command1", QStringLiteral("Anuluj"), 4050, 1875);
    QPushButton *add = NotFoundButton(this, "Command2", QStringLiteral("&Dodaj"), 2850, 975);
    QPushButton *ignore = NotFoundButton(this, "Command3", QStringLiteral("&Ignoruj"), 4050, 975);
    QPushButton *change = NotFoundButton(this, "Command4", QStringLiteral("&Zmień"), 2850, 1425);
    // Goes to the overridden reject, so the Cancel button records Cancel exactly as Esc does.
    connect(cancel, &QPushButton::clicked, this, &NotFoundDialog::reject);
    // The command value also becomes the exit code of exec through done.
    connect(add, &QPushButton::clicked, this, [this] { Press(OrvDicDialogs::Add); });
    connect(ignore, &QPushButton::clicked, this, [this] { Press(OrvDicDialogs::Ignore); });
    connect(change, &QPushButton::clicked, this, [this] { Press(OrvDicDialogs::Change); });

    // The captions left of the word and of the replacement are read whole: where the font
    // needs more room than the design gives them, both fields and the dialog grow by that much.
    int captionWidth = 0;
    for (const QLabel *caption : {findChild<QLabel *>(QStringLiteral("Label1")), label2})
        captionWidth = std::max(captionWidth, caption->sizeHint().width());
    // Captions start at 5 px and the fields at 95 px, so 95 - 5 - 4 = 86 px. A caption needing 100
    // px gives an extra 14 px: the fields move to 109 px and the dialog grows from 342 to 356 px.
    const int room = NotFoundPixels(1425) - NotFoundPixels(75) - 4;
    if (captionWidth > room) {
        const int extra = captionWidth - room;
        for (QWidget *field : {static_cast<QWidget *>(m_missing), static_cast<QWidget *>(m_changeTo)})
            field->move(field->x() + extra, field->y());
        for (QLabel *caption : {findChild<QLabel *>(QStringLiteral("Label1")), label2})
            caption->resize(caption->width() + extra, caption->height());
        setFixedSize(width() + extra, height());
    }

    // The chain starts at ChangeTo, the widget Ask gives the focus to.
    setTabOrder(m_changeTo, m_lista);
    setTabOrder(m_lista, cancel);
    setTabOrder(cancel, add);
    setTabOrder(add, ignore);
    setTabOrder(ignore, change);
}

quint8 NotFoundDialog::Ask(const QString &word, const QStringList &proposals)
{
    m_missing->setText(word);
    // The replacement starts as the word itself, so Change without editing returns the unchanged
    // word.
    m_changeTo->setText(word);
    m_lista->clear();
    m_lista->addItems(proposals);
    m_changeTo->setFocus();
    // The exit code is ignored; m_commands was set by Press or reject before exec returned.
    exec();
    return m_commands;
}

void NotFoundDialog::Press(quint8 commands)
{
    // Read before done hides the dialog, so ChangeToS keeps exactly what was typed.
    m_changeToS = m_changeTo->text();
    m_commands = commands;
    done(commands);
}

// "Anuluj", Esc and the close box alike: the check asks whether to stop.
void NotFoundDialog::reject()
{
    m_commands = OrvDicDialogs::Cancel;
    QDialog::reject();
}

OwnDialogs::OwnDialogs(QObject *control)
    : m_control(control)
{
}

OwnDialogs::~OwnDialogs()
{
    // The QPointer is null if the owning window already deleted the dialog, and deleting null does
    // nothing.
    delete m_dialog.data();
}

QWidget *OwnDialogs::Owner() const
{
    // Null when there is no control or its parent is not a widget; the dialog is then top-level.
    QObject *holder = m_control ? m_control->parent() : nullptr;
    return qobject_cast<QWidget *>(holder);
}

quint8 OwnDialogs::NotFound(const QString &word, const QStringList &proposals, QString &changeTo)
{
    // Made when the first check needs it, then kept for the control's life.
    if (!m_dialog)
        m_dialog = new NotFoundDialog(Owner());
    // The dialog is made again here if its owning window deleted it.
    const quint8 result = m_dialog->Ask(word, proposals);
    // On Cancel the caller's changeTo is left as it was passed in.
    if (result != Cancel)
        changeTo = m_dialog->ChangeToS();
    return result;
}

bool OwnDialogs::StopChecking()
{
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Pisownia"),
                         QStringLiteral("Przerwać sprawdzanie pisowni?"), QMessageBox::Yes | QMessageBox::No,
                         m_dialog ? static_cast<QWidget *>(m_dialog.data()) : Owner());
    question.setObjectName(QStringLiteral("StopChecking"));
    question.button(QMessageBox::Yes)->setText(QStringLiteral("Tak"));
    question.button(QMessageBox::No)->setText(QStringLiteral("Nie"));
    // Any answer other than Yes means checking goes on.
    return question.exec() == QMessageBox::Yes;
}

} // namespace orv::orvdic
