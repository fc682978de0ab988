#pragma once

#include <QWidget>

namespace orv {

// The editing control of an editor window. It holds the document's exact text and counts
// every position over that text (a CR LF is two positions).
class OrvEditor : public QWidget
{
    Q_OBJECT

public:
    explicit OrvEditor(QWidget *parent = nullptr);
};

} // namespace orv
