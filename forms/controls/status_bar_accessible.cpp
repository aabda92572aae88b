/*
 * Presents the painted panels, which are no widgets, as accessible children of the bar. The
 * factory makes one interface for the bar, which in turn registers one interface per panel and
 * keeps their ids in panel order. A panel stores no text or position but asks the bar at each
 * call, so the answers follow the bar's current state. The panel interfaces live until the bar's
 * interface is destroyed.
 */
#include "status_bar_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>

#include "status_bar.h"

namespace forms {
namespace {

// One panel: static text named by the panel's text.
class PanelAccessible : public QAccessibleInterface {
  public:
    PanelAccessible(StatusBar* bar, int index) : m_bar(bar), m_index(index) {}

    bool isValid() const override { return m_bar != nullptr; }
    // A panel has no QObject behind it; it is reached through its parent and its registered id.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name || t == QAccessible::Value ? m_bar->panelText(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Accessibility wants screen coordinates, while panelRect() is relative to the bar.
    QRect rect() const override {
        const QRect panel = m_bar->panelRect(m_index);
        return QRect(m_bar->mapToGlobal(panel.topLeft()), panel.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !m_bar->isVisible();
        return s;
    }

  private:
    // Becomes null when the bar is destroyed, which isValid() then reports.
    QPointer<StatusBar> m_bar;
    int m_index;
};

class StatusBarAccessible : public QAccessibleWidget {
  public:
    explicit StatusBarAccessible(StatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {
        // The order matters: the position in m_panels is the panel index, which setPanelText()
        // also sends as the child of its name change.
        for (int i = 0; i < bar->panelCount(); ++i) {
            // Qt's registry owns the panel from here (deleted in the destructor below), which the
            // analyzer cannot see.
            // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
            m_panels.push_back(QAccessible::registerAccessibleInterface(new PanelAccessible(bar, i)));
        }
    }
    ~StatusBarAccessible() override {
        for (const QAccessible::Id id : m_panels) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(m_panels.size()); }
    // An index out of range gives null, not an error.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return QAccessible::accessibleInterface(m_panels[static_cast<std::size_t>(index)]);
    }
    // Comparing pointers is enough, as the registry hands back the same interface for an id each
    // time.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }

  private:
    std::vector<QAccessible::Id> m_panels;
};

}  // namespace

// Null for any other object lets Qt go on to the other installed factories.
QAccessibleInterface* statusBarAccessible(const QString&, QObject* object) {
    if (auto* bar = qobject_cast<StatusBar*>(object)) return new StatusBarAccessible(bar);
    return nullptr;
}

}  // namespace forms
