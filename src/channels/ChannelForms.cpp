/*
 * Ten commands each open one channel element form through a shared template, one form type per
 * command. Whatever gets written to the document, the form writes itself. These commands read no
 * result and only hand the focus back to the editor afterwards.
 */
#include "channels/ChannelForms.h"

#include "channels/ChannelFormDialogs.h"
#include "editor/Documents.h"
#include "platform/Prompts.h"

namespace orv {

namespace {

// Shows a fresh form of the type modally; once it is gone the editor has the focus again.
template<class Form>
void ShowChannelElementForm()
{
    {
        Form form(PromptParent());
        // The exec result is ignored, so accepting and cancelling end the same way here.
        form.exec();
    }
    ReturnToEditor();
}

} // namespace

void ShowChannelCodeBase()
{
    ShowChannelElementForm<Channel_CodeBase>();
}

void ShowChannelHttpEquiv()
{
    ShowChannelElementForm<Channel_HttpEquiv>();
}

void ShowChannelLanguage()
{
    ShowChannelElementForm<Channel_Language>();
}

void ShowChannelLogTarget()
{
    ShowChannelElementForm<Channel_LogTarget>();
}

void ShowChannelOs()
{
    ShowChannelElementForm<Channel_Os>();
}

void ShowChannelOsVersion()
{
    ShowChannelElementForm<Channel_OsVersion>();
}

void ShowChannelProcessor()
{
    ShowChannelElementForm<Channel_Processor>();
}

void ShowChannelSchedule()
{
    ShowChannelElementForm<Channel_Schedule>();
}

void ShowChannelSoftDist()
{
    ShowChannelElementForm<Channel_SoftDist>();
}

void ShowChannelUsage()
{
    ShowChannelElementForm<Channel_Usage>();
}

} // namespace orv
