#include "editor/TEditor.h"

#include "editor/OrvEditor.h"
#include "platform/FormRegistry.h"

#include <QVBoxLayout>

namespace orv {

TEditor::TEditor(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    EditedText = new OrvEditor(this);
    layout->addWidget(EditedText);
    FormRegistry::RegisterForm(this, QStringLiteral("edytor"));
}

} // namespace orv
