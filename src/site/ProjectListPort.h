#pragma once

namespace orv {

// The list of projects of the main window's project panel, filled again after a site tool has
// written a new project. It belongs to the main window, which installs it
// (Port<ProjectListRefresh>); until then nothing is refreshed.
class ProjectListRefresh
{
public:
    virtual ~ProjectListRefresh() = default;
    // Reads the project names again when the panel lists projects; a project's files stay shown.
    virtual void ProjectAdded() {}
};

// Tells the list in force that a project was written.
void RefreshProjectList();

} // namespace orv
