#pragma once

#include "editor/UserPrompts.h"

#include <QDialog>

class QLabel;

namespace orv {

// "Podgląd plików graficznych": one picture file in a sizable window of its own, shown at the
// picture's own size from the left edge, a thin strip below the title. Enter, Esc, Space, the
// close box or any click close it. A file the loader cannot read gives a message and an empty
// window that closes the same way.
class PictureViewer : public QDialog
{
public:
    explicit PictureViewer(const QString &path, QWidget *parent = nullptr);

    QLabel *PicView() const { return m_picView; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_picView;
};

// The viewer as ViewImageFile and the file manager use it: DialogValue names the picture, a
// new window each time, shown modally.
class PictureViewerForm : public ImageFileViewer
{
public:
    void ShowImageFile() override;
};

// The one viewer the main window installs.
PictureViewerForm &PictureViewerFormInForce();

} // namespace orv
