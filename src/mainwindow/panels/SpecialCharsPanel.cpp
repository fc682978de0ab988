#include "mainwindow/panels/SpecialCharsPanel.h"

#include "core/IniFile.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/InsertTag.h"
#include "platform/Cp1250.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace orv {
namespace {

const QString Ampersand = QStringLiteral("&");
const QString DoubledAmpersand = QStringLiteral("&&");

// What the buttons show until start-up labels them from the configuration.
const char *const DesignCaptions[6] = {"©", "®", "\"", "&&", "<", ">"};

} // namespace

SpecialCharsPanel::SpecialCharsPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UnderChars"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A right click on the panel shows the panel pop-up; the frame's own toolbar menu must not
    // appear on top of it.
    setContextMenuPolicy(Qt::PreventContextMenu);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);

    Chars = new QListWidget(this);
    Chars->setObjectName(QStringLiteral("Chars"));
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    Chars->setFont(font);
    // The characters run in one row along the panel.
    Chars->setFlow(QListView::LeftToRight);
    Chars->setWrapping(false);
    Chars->setUniformItemSizes(true);
    Chars->setSelectionMode(QAbstractItemView::SingleSelection);
    Chars->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Chars->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QFontMetrics metrics(font);
    Chars->setFixedHeight(metrics.height() + 6 + Chars->horizontalScrollBar()->sizeHint().height()
                          + 2 * Chars->frameWidth());
    Chars->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(Chars, 1);

    for (int i = 0; i < int(Chars2.size()); ++i) {
        auto *button = new QPushButton(QString::fromUtf8(DesignCaptions[i]), this);
        button->setObjectName(QStringLiteral("Chars2_") + QString::number(i));
        button->setFixedWidth(qMax(28, metrics.horizontalAdvance(QLatin1Char('W')) * 2 + 12));
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { Chars2_Click(i); });
        Chars2[i] = button;
        layout->addWidget(button);
    }

    connect(Chars, &QListWidget::itemClicked, this, [this] { Chars_Click(); });
    connect(Chars, &QListWidget::itemDoubleClicked, this, [this] { Chars_DblClick(); });

    FillChars();
}

QList<int> SpecialCharsPanel::OfferedCodes()
{
    QList<int> codes;
    for (int code = 193; code <= 255; ++code)
        if (code != 215 && code != 247)
            codes << code;
    return codes;
}

QString SpecialCharsPanel::EntityListFile()
{
    return ProgramDir + QStringLiteral("Listy/CharSet.lst");
}

QString SpecialCharsPanel::EntityText(int code)
{
    INIFile list;
    list.Init(EntityListFile());
    return list.GetSubItemValue(QStringLiteral("Def"), QString::number(code));
}

void SpecialCharsPanel::InsertCharacterText(QChar character)
{
    const int code = Cp1250Code(character);
    // The table is keyed by Windows-1250 codes: a character outside the code page has no entry.
    const QString text = code < 0 ? QString() : EntityText(code);
    InsertTag(text, QString());
}

void SpecialCharsPanel::FillChars()
{
    Chars->clear();
    for (int code : OfferedCodes())
        Chars->addItem(QString(Cp1250Char(static_cast<unsigned char>(code))));
}

void SpecialCharsPanel::Chars_Click()
{
    if (SymbolChoiceMode)
        FinishSymbolChoice();
}

void SpecialCharsPanel::Chars_DblClick()
{
    if (SymbolChoiceMode) {
        FinishSymbolChoice();
        return;
    }
    const QListWidgetItem *item = Chars->currentItem();
    if (!item || item->text().isEmpty())
        return;
    InsertCharacterText(item->text().front());
}

void SpecialCharsPanel::FinishSymbolChoice()
{
    const QListWidgetItem *item = Chars->currentItem();
    QPushButton *button = SymbolChoiceButton >= 0 && SymbolChoiceButton < int(Chars2.size()) ? Chars2[SymbolChoiceButton] : nullptr;
    // With nothing chosen in the list the button keeps its symbol rather than losing it.
    if (button && item) {
        const QString text = item->text();
        button->setText(text == Ampersand ? DoubledAmpersand : text);
    }
    ShowReadyStatus();
    SymbolChoiceMode = false;
}

void SpecialCharsPanel::Chars2_Click(int Index)
{
    try {
        if (Index < 0 || Index >= int(Chars2.size()))
            return;
        const QString caption = Chars2[Index]->text();
        if (caption.isEmpty())
            return;
        const QChar first = caption.front();
        // A control character is never inserted.
        if (first.unicode() < 32)
            return;
        InsertCharacterText(first);
    } catch (const OrvError &) {
    }
}

void SpecialCharsPanel::Chars2_MouseDown(int Index, Qt::MouseButton Button)
{
    if (Button == Qt::RightButton && !SymbolChoiceMode) {
        Prompts().MessageBox(QStringLiteral("Który symbol z listy symboli który ma zastąpić wskazany?"), MsgBox::OkOnly,
                             QStringLiteral("Orvanta"));
        SymbolChoiceMode = true;
        SymbolChoiceButton = Index;
        ShowBusyStatus(QStringLiteral("Wskaż symbol..."));
        return;
    }
    ShowReadyStatus();
}

void SpecialCharsPanel::UnderChars_MouseDown(Qt::MouseButton Button, const QPoint &globalPos)
{
    emit PopupPanelSet(4);
    // The pop-up menus live on the main window and serve every editor window.
    if (Button == Qt::RightButton)
        emit PanelsMenuRequested(globalPos);
}

void SpecialCharsPanel::mousePressEvent(QMouseEvent *event)
{
    UnderChars_MouseDown(event->button(), event->globalPosition().toPoint());
    event->accept();
}

bool SpecialCharsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < int(Chars2.size()); ++i) {
            if (watched == Chars2[i]) {
                const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
                Chars2_MouseDown(i, button);
                // A button ignores every press but the left one, which would then reach the
                // panel and open its pop-up on top of the symbol choice: the press is the
                // button's and ends here.
                return button != Qt::LeftButton;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv
