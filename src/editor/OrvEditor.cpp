#include "editor/OrvEditor.h"

namespace orv {

OrvEditor::OrvEditor(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

} // namespace orv
