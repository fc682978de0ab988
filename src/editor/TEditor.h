#pragma once

#include <QWidget>

namespace orv {

class OrvEditor;

// An editor window: one per open document, a child window of the main window. Its form tag
// is "edytor" and its caption the document's path. It owns its editing control.
class TEditor : public QWidget
{
    Q_OBJECT

public:
    explicit TEditor(QWidget *parent = nullptr);

    OrvEditor *EditedText = nullptr;
};

} // namespace orv
