#pragma once

#include <QDeadlineTimer>
#include <QMainWindow>
#include <QTimer>
#include <optional>

namespace forms {

// A top-level window of fixed client size: the client area is the bounding rectangle of its
// visible controls (largest right edge by largest bottom edge), re-applied by the form itself
// whenever a control of its client area is shown or hidden, and every other size is refused. It can be moved
// and minimised, not maximised.
class Form : public QMainWindow {
    Q_OBJECT
  public:
    explicit Form(QWidget* parent = nullptr);

    // The client area below the menu bar; controls are its children, in client coordinates.
    QWidget* client() const { return m_client; }

    // Puts the window's outer top-left corner (frame included) at the given screen point, also
    // when a window manager adds its frame after the window was first shown.
    void placeAt(const QPoint& outerTopLeft);

    // The client size the size rule asks for now.
    QSize ruledClientSize() const;

  public slots:
    void applySizeRule();

  protected:
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_client;
    // Moves the window once its frame is known so that the frame's corner is at the pending place.
    void placeFrameCorner();

    static constexpr int kFrameWatchIntervalMs = 50;
    static constexpr int kFrameWatchMs = 2000;
    std::optional<QPoint> m_pendingFramePlace;
    QTimer m_frameWatch;
    QDeadlineTimer m_frameWatchEnd;
};

}  // namespace forms
