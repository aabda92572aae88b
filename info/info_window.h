#pragma once

#include <QWidget>

#include "desktop_opener.h"

namespace forms {
class Label;
class PictureControl;
}  // namespace forms

// The Info window: the program, its author's photograph, name and e-mail address. It is created
// hidden, shown by the menu and hidden again when closed.
class TForm2 : public QWidget {
    Q_OBJECT
  public:
    static constexpr QSize kClientSize{364, 171};
    static inline const QString kMailHint = QStringLiteral("Hier klicken um eine EMail zu schreiben");

    explicit TForm2(advent::DesktopOpener& opener);

    // The title line's font: "Impact", which every Windows has; where it is missing, a condensed
    // heavy sans serif in its place.
    static QFont titleFont(bool impactInstalled);

    // Shows the window without making it modal, raises and activates it. At the very first
    // showing it is placed centred over the main window first.
    void Show(const QWidget& mainWindow);

    forms::Label* Label1 = nullptr;
    forms::Label* Label2 = nullptr;
    forms::Label* Label3 = nullptr;
    forms::Label* Label4 = nullptr;
    forms::Label* Label5 = nullptr;
    forms::PictureControl* AuthorPhoto = nullptr;
    forms::Label* Label6 = nullptr;
    forms::Label* Label7 = nullptr;

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Label5Click();
    void placeCentredOver(const QWidget& mainWindow);

    advent::DesktopOpener& m_opener;
    bool m_shownBefore = false;
};
