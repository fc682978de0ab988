#include "database/InsertMethodDialog.h"

#include "core/SharedState.h"

namespace orv {

void ShowInsertMethod(QWidget *, const QStringList &)
{
    DialogValue.clear();
}

} // namespace orv
