/*
 * Routes ShowTempl through the TemplService port, whose default shows TemplDialog modally.
 * ShowTempl clears DialogResult first, so a service that chooses nothing leaves answer 0.
 */
#include "generators/Templ.h"

#include "platform/Port.h"
#include "core/SharedState.h"
#include "generators/TemplDialog.h"
#include "platform/Prompts.h"

namespace orv {

namespace {

using TemplPort = Port<TemplService, TemplDialogService>;

} // namespace

void TemplDialogService::ShowTempl(QWidget *parent)
{
    TemplDialog dialog(parent ? parent : PromptParent());
    dialog.exec();
}

TemplService &TemplServiceInForce()
{
    return TemplPort::InForce();
}

void SetTemplService(TemplService *service)
{
    TemplPort::Install(service);
}

void ShowTempl(QWidget *parent)
{
    DialogResult = 0;
    TemplServiceInForce().ShowTempl(parent);
}

} // namespace orv
