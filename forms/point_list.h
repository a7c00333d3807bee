#pragma once
// The list of points (List1): the log of the running pass and End's result, a line each.
// Ctrl+C copies every line, not only the current one.

#include <QListWidget>

#include <string>

namespace ravnalo {

class PointList : public QListWidget {
    Q_OBJECT

public:
    explicit PointList(QWidget* parent);

    // A line at the end, scrolled into sight.
    void addLine(const std::string& text);
    void removeLastLine();
    QString lines() const;
};

} // namespace ravnalo
