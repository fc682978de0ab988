#pragma once

#include <QStringList>

class QWidget;

namespace orv {

// "Edytuj sposób wstawienia": the record pattern editor of the database import. Shown modally
// over `parent`, offering `fields` (the chosen fields, in order) as placeholders. On return
// DialogValue holds the pattern with CR LF line breaks after "&Ok", the empty text after
// "&Anuluj", Esc or the close box.
void ShowInsertMethod(QWidget *parent, const QStringList &fields);

} // namespace orv
