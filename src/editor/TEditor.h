#pragma once

#include "core/CharSetConversion.h"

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

    // This window's marks in the menu "Znaki narodowe"; applied to the menu when it is active.
    CharSetChecks CharSetMarks;
    bool SymbolsChecked = false;   // "Zapisz symbolicznie"
};

} // namespace orv
