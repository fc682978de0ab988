#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace orv {

struct DocumentStatistics;

// "O dokumencie": the local files a page or a project refers to, each with its size and its
// download times over a modem, and the counts and sums of documents, pictures, other files and
// all of them. Everything is collected when the dialog is made, from `projectFile` ("" for the
// page of the active editor window, else a project file's full path); it only shows.
class DocumentStatisticsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DocumentStatisticsDialog(const QString &projectFile, QWidget *parent = nullptr);

    QTreeWidget *Lista = nullptr;       // one row per file: "Zależności", "Rozmiar", the times
    QPushButton *Command1 = nullptr;    // "&Zamknij"
    QPushButton *Command2 = nullptr;    // help
    QGroupBox *SSFrame1 = nullptr;      // "Dokumenty"
    QGroupBox *SSFrame2 = nullptr;      // "Rysunki"
    QGroupBox *SSFrame4 = nullptr;      // "Pozostałe"
    QGroupBox *SSFrame3 = nullptr;      // "Razem"

    // The value panel of that name (doc__, gra_, Img14400, time33600...), or null.
    QLabel *Panel(const QString &name) const;

private:
    void Fill(const DocumentStatistics &stats);
};

// Shows "O dokumencie" modally for DialogValue as the caller set it ("" for the active page,
// else a project file's full path), then gives the focus back to the editor.
void ShowDocumentStatistics();

} // namespace orv
