#pragma once

#include <QString>

namespace orv {

// The tag under the caret that the tag editors work on: its text from "<" up to, not including,
// its ">", and the 1-based position of that "<" in the document text (0 when none was found).
// Written by the editor window (F4, the context menu), read by the tag editors and the
// tag-properties dialog.
extern QString CurrentTag;
extern qsizetype CurrentTagPos;
// Empty tag, position 0.
void ResetCurrentTag();

// The tag-properties dialog as F4 in an editor window calls it.
//
// The dialog belongs to the tag editors, above the editor, so the call is a port
// (platform/Port.h): the tag editors install their dialog at start-up; until then F4 on a defined
// tag shows nothing. Tests install recorders.
class TagPropertiesService
{
public:
    virtual ~TagPropertiesService() = default;

    // Shows the tag-properties dialog for CurrentTag at CurrentTagPos, modally.
    virtual void ShowTagProperties() {}
    // Whether there is a dialog to show: the context menu offers its item only then.
    virtual bool Available() const { return false; }
};

// The service in force: the do-nothing one unless another one is installed.
TagPropertiesService &TagPropertiesInForce();
// Installs a service (not owned); nullptr restores the do-nothing one.
void SetTagPropertiesService(TagPropertiesService *service);

// The tag-properties dialog for CurrentTag at CurrentTagPos, shown modally.
void ShowTagProperties();

} // namespace orv
