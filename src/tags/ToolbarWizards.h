#pragma once

namespace orv {

// The wizards and quick dialogs that buttons of the tag toolbars start belong to folders above
// the tags; a button reaches them through this port (platform/Port.h), which the main window
// installs at start-up. Without it a button does nothing.
class ToolbarWizards
{
public:
    virtual ~ToolbarWizards() = default;

    // "Szybka tabela" of the tables toolbar.
    virtual void QuickTable() {}
    // "Kreator tabel" of the tables toolbar.
    virtual void TableCreator() {}
    // "Kreator ramek" of the frames toolbar.
    virtual void FramesWizard() {}
    // "Kreator list" of the lists toolbar.
    virtual void ListWizard() {}
    // "Szybka lista" of the lists toolbar.
    virtual void QuickList() {}
    // "Szybki start" of the quick-start toolbar.
    virtual void QuickStart() {}
};

} // namespace orv
