#pragma once

#include <QMainWindow>

class QMdiArea;

namespace orv {

// The main window: the frame of all editor windows, with the status bar that the program's
// status helpers write into. It owns the MDI area and, through it, the editor windows.
class Orvan : public QMainWindow
{
    Q_OBJECT

public:
    explicit Orvan(QWidget *parent = nullptr);
    ~Orvan() override;

    QMdiArea *MdiArea() const { return m_mdiArea; }

private:
    QMdiArea *m_mdiArea = nullptr;
};

} // namespace orv
