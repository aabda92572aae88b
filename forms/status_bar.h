#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

namespace forms {

// A status bar with sunken, left-aligned text panels and a size grip at its right end. Each
// panel has a declared width; the last panel runs to the bar's right end.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    StatusBar(QWidget* parent, const QString& objectName, std::vector<int> panelWidths);

    int panelCount() const { return static_cast<int>(m_texts.size()); }
    QString panelText(int index) const { return m_texts.at(index); }
    QRect panelRect(int index) const;
    // Stores the text and repaints only that panel; an unchanged text changes nothing.
    void setPanelText(int index, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect sizeGripRect() const;

    std::vector<int> m_widths;
    QStringList m_texts;
};

}  // namespace forms
