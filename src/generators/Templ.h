#pragma once

#include <QtGlobal>

class QWidget;

namespace orv {

// The new-document dialog "Nowy dokument" with its template catalogue.
//
// Shown modally. It answers in DialogResult and DialogValue:
//   0  nothing to open (cancelled, or one of its page generators made its own document);
//   1  a plain template was chosen, DialogValue = the template file's path;
//   2  the user wants to edit the chosen template, DialogValue = its path;
//   3  the user made a new, empty template, DialogValue = its path.
void ShowTempl(QWidget *parent = nullptr);

// What ShowTempl shows, as a port (platform/Port.h) whose default is the dialog itself
// (TemplDialogService); the callers' tests install a service that answers as they script it.
class TemplService
{
public:
    virtual ~TemplService() = default;

    // Lets the user choose over `parent` and answers in DialogResult and DialogValue, as
    // ShowTempl describes; DialogResult is 0 on entry. The base chooses nothing.
    virtual void ShowTempl(QWidget *parent) { Q_UNUSED(parent); }
};

// The dialog TemplDialog, shown modally over `parent`, else over the prompts' parent window.
class TemplDialogService : public TemplService
{
public:
    void ShowTempl(QWidget *parent) override;
};

// The service in force: the dialog unless another one is installed.
TemplService &TemplServiceInForce();
// Installs a service (not owned); nullptr restores the dialog.
void SetTemplService(TemplService *service);

} // namespace orv
