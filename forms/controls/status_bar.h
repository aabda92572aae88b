#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font_fit.h"

namespace forms {

// A status bar with sunken, left-aligned text panels and a size grip at its right end. Each
// panel has a declared width; the last panel runs to the bar's right end.
class StatusBar : public QWidget {
    Q_OBJECT
  public:
    StatusBar(QWidget* parent, const QString& objectName, const std::vector<int>& panelWidths);

    int panelCount() const { return static_cast<int>(m_panels.size()); }
    QString panelText(int index) const { return m_panels.at(static_cast<std::size_t>(index)).text; }
    QRect panelRect(int index) const;
    // The width a panel's text may take without being cut.
    int textWidth(int index) const { return textRect(index).width() - 1; }
    // Stores the UTF-8 text and repaints only that panel; an unchanged text costs one comparison
    // and changes nothing.
    void setPanelText(int index, std::string_view utf8);
    // Gives the panel a font of its own: `font` narrowed (and where needed made smaller) until the
    // width the panel's texts take fits in the panel. The other panels keep the bar's font.
    void fitFontToPanel(int index, const QFont& font, const WidthOf& widthOf);
    // The font the panel's text is drawn in.
    QFont panelFont(int index) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect sizeGripRect() const;
    QRect textRect(int index) const;

    struct Panel {
        int width;
        std::string utf8;
        QString text;
        std::optional<QFont> font;  // the bar's where none
    };
    std::vector<Panel> m_panels;
};

}  // namespace forms
