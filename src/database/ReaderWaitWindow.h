#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orv {

// Shown over the import dialog while a reading of a database file takes long: which file is
// read, a busy bar, and "&Anuluj", which stops the reading. Esc and the close box stop it too.
// Modal over the whole program, so nothing starts another reading meanwhile.
class ReaderWaitWindow : public QDialog
{
    Q_OBJECT

public:
    ReaderWaitWindow(QWidget *parent, const QString &file);

    // Whether the user asked to stop the reading.
    bool Cancelled() const { return m_cancelled; }

    QLabel *Label = nullptr;
    QProgressBar *Bar = nullptr;
    QPushButton *Command1 = nullptr;  // "&Anuluj"

signals:
    void cancelled();

protected:
    void reject() override;

private:
    bool m_cancelled = false;
};

} // namespace orv
