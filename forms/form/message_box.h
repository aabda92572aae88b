#pragma once

#include <QDialog>
#include <QString>

namespace forms {

enum class BoxIcon { None, Stop };

// A modal box with one "OK" button that answers Enter and Esc: the text word-wrapped at half the
// screen width, centred on the screen. Timers keep running under it.
class MessageBox : public QDialog {
    Q_OBJECT
  public:
    // With an owner window the box is a modal dialog of it: kept above it by the window manager.
    MessageBox(const QString& caption, const QString& text, BoxIcon icon, QWidget* owner = nullptr);
    QString text() const;
    BoxIcon icon() const { return m_icon; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QString m_text;
    BoxIcon m_icon;
};

// Takes the icon out of a window's frame (a dialog frame has none); call it once the native
// window exists, for example from showEvent.
void removeFrameIcon(QWidget& window);

// The plain message box: caption the application title, no icon.
void showMessage(const QString& text);

// The error box: caption the application title, stop icon.
void showErrorBox(const QString& text);

// The box for a failure during start-up, captioned "Anwendungsfehler"; also written to stderr.
void showStartupFailure(const QString& kind, const QString& message);

}  // namespace forms
