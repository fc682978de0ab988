#pragma once

#include "tags/FrameTagBuilders.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orv {

// The three frame dialogs work in two modes, chosen by DialogValue when "&Ok" is pressed: with
// the EditModeMarker in it (a tag editor showed the dialog) "&Ok" only closes the dialog and the
// editor reads it; with anything else "&Ok" inserts the new markup itself. "&Anuluj", Esc and
// the close box put "-1" into DialogValue and insert nothing. Each use makes a fresh dialog.

// "Zarys ramek <FRAMESET>".
class FrameSetDialog : public QDialog
{
    Q_OBJECT
public:
    FrameSetDialog();

    QLineEdit *rows = nullptr;
    QLineEdit *cols = nullptr;
    QComboBox *border = nullptr;
    QLineEdit *spacing = nullptr;        // typing takes at most 2 characters
    QLineEdit *lnBorder = nullptr;
    QPushButton *Command2 = nullptr;     // "&Ok"
    QPushButton *Command1 = nullptr;     // "&Anuluj"

    FrameSetFields Fields() const;
    void FillFromTag(const QString &tag);

    void Command2_Click();
    void reject() override;

private:
    QStringList m_kept;
};

// "Nowa ramka": one FRAME tag.
class FrameDialog : public QDialog
{
    Q_OBJECT
public:
    FrameDialog();

    QComboBox *src = nullptr;
    QToolButton *Toolbar1 = nullptr;     // picks the document the frame shows
    QLineEdit *Name_ = nullptr;
    QLineEdit *marginwidth = nullptr;
    QLineEdit *marginheight = nullptr;
    QLineEdit *framespacing = nullptr;
    QComboBox *scrolling = nullptr;
    QCheckBox *FrameBorder = nullptr;
    QCheckBox *noresize = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    FrameFields Fields() const;
    void FillFromTag(const QString &tag);

    void Command2_Click();
    void reject() override;

private:
    QStringList m_kept;
    bool m_writeBorder = true;
};

// "Pływająca ramka": an IFRAME element.
class IFrameDialog : public QDialog
{
    Q_OBJECT
public:
    IFrameDialog();

    QComboBox *src = nullptr;
    QToolButton *Toolbar1 = nullptr;
    QLineEdit *Name_ = nullptr;
    QLineEdit *Height_ = nullptr;
    QLineEdit *Width_ = nullptr;
    QLineEdit *marginwidth = nullptr;
    QLineEdit *marginheight = nullptr;
    QComboBox *scrolling = nullptr;
    QComboBox *Align = nullptr;
    QCheckBox *FrameBorder = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    IFrameFields Fields() const;
    void FillFromTag(const QString &tag);

    void Command2_Click();
    void reject() override;

private:
    QStringList m_kept;
    bool m_writeBorder = true;
};

// Insert mode, for the frames toolbar: each shows its dialog for a new element at the caret
// (FRAMESET and IFRAME around the selection). Nothing happens without an editor window.
void ShowFrameSetDialog();
void ShowFrameTagDialog();
void ShowIFrameDialog();

// The tag editors (see tags/TagEditors.h for the common contract). The FRAME editor writes no
// line break behind the rebuilt tag, so editing a frame twice changes nothing around it.
void EditFramesetTag(QString &tagText, qsizetype &tagPos);
void EditFrameTag(QString &tagText, qsizetype &tagPos);
void EditIFrameTag(QString &tagText, qsizetype &tagPos);

} // namespace orv
