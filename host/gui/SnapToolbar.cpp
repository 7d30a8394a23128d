/*
 * Builds a checkable action for snapping itself and an exclusive one for each entry of kSnapModes.
 * The view is read here only for the initial checks. After that, control runs from the actions to
 * the view, so nothing here moves a check when the view's mode is set elsewhere.
 */
#include "SnapToolbar.h"

#include <QActionGroup>

#include "SnapMarker.h"

namespace zelsim::gui {
namespace {

QString ActionName(const SnapModeInfo& m) {
    QString word = QString::fromUtf8(m.word.data(), static_cast<qsizetype>(m.word.size()));
    word[0] = word[0].toUpper();
    return QStringLiteral("actionSnap") + word;
}

}  // namespace

SnapToolbar::SnapToolbar(DrawingView& view, QWidget* parent)
    : QToolBar(QString::fromUtf8("スナップ"), parent), view_(view) {
    setObjectName(QStringLiteral("SnapToolbar"));
    toggle_ = addAction(QString::fromUtf8("スナップ"));
    toggle_->setObjectName(QStringLiteral("actionSnapToggle"));
    toggle_->setCheckable(true);
    toggle_->setChecked(view_.snapping());
    toggle_->setShortcut(QKeySequence(Qt::Key_F3));
    toggle_->setToolTip(QString::fromUtf8("スナップの入/切 (F3)"));
    // Unlike triggered, toggled also fires on setChecked from code, so the view and the mode
    // actions follow either way.
    connect(toggle_, &QAction::toggled, this, [this](bool on) {
        view_.SetSnapping(on);
        for (QAction* a : modes_)
            a->setEnabled(on);
    });
    addSeparator();
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    int key = 0;
    for (const SnapModeInfo& m : kSnapModes) {
        QAction* a = addAction(
            SnapModeIcon(m.mode),
            QString::fromUtf8(m.caption.data(), static_cast<qsizetype>(m.caption.size())));
        a->setObjectName(ActionName(m));
        a->setCheckable(true);
        a->setChecked(m.mode == view_.snapMode());
        // Keys follow the order of kSnapModes: the first entry gets Ctrl+1, the fifth Key_1 + 4,
        // which is Ctrl+5.
        a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + key++)));
        a->setToolTip(a->text() + QStringLiteral(" (") +
                      a->shortcut().toString(QKeySequence::NativeText) + QStringLiteral(")"));
        group->addAction(a);
        const SnapMode mode = m.mode;
        connect(a, &QAction::triggered, this, [this, mode] { view_.SetSnapMode(mode); });
        // Filed by enum value, not loop position, because mode() looks it up that way.
        modes_[static_cast<std::size_t>(m.mode)] = a;
    }
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

}  // namespace zelsim::gui
