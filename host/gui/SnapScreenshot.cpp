/*
 * Builds one contact sheet with a captioned cell for each snap mode. For each entry of the table
 * it switches the mode through the toolbar, zooms in on the cursor's place, sends the view a mouse
 * move and copies the surroundings into the sheet. The window must already show the example site,
 * because the places are fixed coordinates on it. Mode and zoom are set to Endpoint and the fitted
 * view at the end.
 */
#include "SnapScreenshot.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <filesystem>

#include "SnapToolbar.h"

namespace zelsim::gui {
namespace {

// Where each mode snaps on the example site, and where the cursor rests beside it.
struct Place {
    SnapMode mode;
    // Slightly off the snap point, as with (20030, 11020) beside the corner at (20000, 11000), so
    // the marker appears away from the cursor.
    Point2 cursor;
};
constexpr Place kPlaces[] = {
    {SnapMode::Endpoint, {20030, 11020}},      // a corner of the building
    {SnapMode::Midpoint, {13030, 5020}},       // the middle of its south side
    {SnapMode::Centre, {26030, 16020}},        // the circle on the parcel
    {SnapMode::Intersection, {29030, -2980}},  // the road's curve meeting its edge
    {SnapMode::Nearest, {10000, 5030}},        // on the building's side
};

constexpr int kWidth = 220, kHeight = 160, kCaption = 28;

}  // namespace

std::string ShootSnapModes(MainWindow& window, const std::string& dir) {
    DrawingView& view = window.view();
    auto* toolbar = window.findChild<SnapToolbar*>(QStringLiteral("SnapToolbar"));
    if (toolbar == nullptr) throw HostError("the window has no snap toolbar");
    // Five cells of 220 make it 1100 wide, and 160 plus the caption's 28 make it 188 high.
    QImage sheet(kWidth * static_cast<int>(std::size(kPlaces)), kHeight + kCaption,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
        const Place& place = kPlaces[i];
        toolbar->mode(place.mode).trigger();
        // Starts each cell from the fitted view; otherwise the zooms by 6 would multiply from one
        // cell to the next.
        view.Fit();
        view.ZoomBy(6, view.ToScreen(place.cursor));
        const QPointF at = view.ToScreen(place.cursor);
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QApplication::processEvents();
        const QRect crop(at.toPoint() - QPoint(kWidth / 2, kHeight / 2), QSize(kWidth, kHeight));
        const int left = kWidth * static_cast<int>(i);
        p.drawPixmap(left, 0, view.grab(crop));
        p.setPen(QColor(160, 160, 160));
        // One less each way, because drawRect's outline covers one pixel more than the given size.
        p.drawRect(left, 0, kWidth - 1, kHeight + kCaption - 1);
        p.setPen(Qt::black);
        const SnapModeInfo& info = InfoOf(place.mode);
        p.drawText(
            QRect(left, kHeight, kWidth, kCaption), Qt::AlignCenter,
            QString::fromUtf8(info.caption.data(), static_cast<qsizetype>(info.caption.size())) +
                QStringLiteral("  ") +
                QString::fromUtf8(info.word.data(), static_cast<qsizetype>(info.word.size())));
    }
    p.end();
    toolbar->mode(SnapMode::Endpoint).trigger();
    view.Fit();
    const std::string file = "snap-modes.png";
    const std::string path = (std::filesystem::path(dir) / file).string();
    if (!sheet.save(QString::fromStdString(path), "PNG")) throw HostError("cannot write " + path);
    return file;
}

}  // namespace zelsim::gui
