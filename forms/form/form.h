#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QTimer>
#include <chrono>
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

    // Puts the window's outer top-left corner (frame included) at the given screen point and
    // remembers it as the place the window belongs. Keeping it there while the first showing
    // settles (a window manager may add its frame late, without a move, and a resize that crosses
    // its placement may put the client area where the frame's corner belongs) and fitting it to a
    // screen whose device pixel ratio is above 1 (advent::fittedPlace) are the frame watch's, as
    // the window is shown and moved. On Wayland the compositor places the window.
    void placeAt(const QPoint& outerTopLeft);

    // The client size the size rule asks for now.
    QSize ruledClientSize() const;

    // Shown (not minimised), and its first frame not yet painted. Windows paints a window before
    // it delivers its timers (WM_PAINT comes before WM_TIMER); work that a timer does and the
    // first frame does not need waits while this is true, so that it cannot delay the first frame
    // where showing the window takes longer than the timer's interval.
    bool awaitsFirstFrame() const { return isVisible() && !isMinimized() && !m_painted; }

  public slots:
    void applySizeRule();

  protected:
    // The frame the window system reports now, fresh from it (not the copy a widget keeps).
    virtual QMargins currentFrameMargins() const;
    // How long the corner is kept in place after the frame first comes.
    void setFrameWatchTime(std::chrono::milliseconds time) { m_frameWatchTime = time; }
    // The time the frame watch goes by.
    virtual std::chrono::steady_clock::time_point now() const { return std::chrono::steady_clock::now(); }

    // A window being shown applies the size rule (controls shown or hidden before did not).
    void setVisible(bool visible) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_client;
    // While the frame watch runs: moves the client area so that the frame's corner is at the place
    // asked for, if a frame is known and the corner is elsewhere.
    void keepFrameCorner();
    // The outer top-left corner asked for, fitted to the screen for a frame of these margins.
    QPoint fittedOuterPlace(const QMargins& frame) const;

    static constexpr int kFrameWatchIntervalMs = 50;
    // A window manager that will not have the window there is not fought for long.
    static constexpr int kMaxFrameCorrections = 5;
    // How long a first showing waits for a frame (there may be no window manager).
    static constexpr std::chrono::seconds kFrameWaitTime{10};
    std::chrono::milliseconds m_frameWatchTime{2000};
    std::optional<QPoint> m_outerPlace;
    QTimer m_frameWatch;
    std::chrono::steady_clock::time_point m_frameWatchEnd;
    bool m_frameSeen = false;
    bool m_showing = false;  // within a showing from hidden, which shows every control once
    bool m_painted = false;  // the first frame has been painted
    int m_frameCorrections = 0;
};

}  // namespace forms
