/*
 * Drives the window through a scripted measurement and renders its widgets to PNG files. Handlers
 * for the modal windows are queued on one ModalDriver before the signal or call that makes those
 * windows open, and each handler fills in its window, photographs it where wanted and closes it.
 * Picks are emitted as the view's own signals, so the window reacts without real mouse input. A
 * Camera collects the file names in the order taken, and Check turns a missed or failed window
 * into a HostError after each of the two runs.
 */
#include "Screenshots.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <filesystem>

#include "SnapScreenshot.h"
#include "ui-qt/ModalDriver.h"
#include "ui-qt/WidgetActions.h"

namespace zelsim::gui {
namespace {

using pelmora::uiqt::ChooseFile;
using pelmora::uiqt::ClickGridCell;
using pelmora::uiqt::ClickOn;
using pelmora::uiqt::ModalDriver;
using pelmora::uiqt::PressKey;
using pelmora::uiqt::TypeInto;

// The example site's control points and measurement points (millimetres), as the
// demonstration session picks them.
constexpr Point2 kKnown1{2010, 2490};
constexpr Point2 kKnown2{29980, 22015};
constexpr Point2 kMeasured[] = {
    {6000, 5000}, {20000, 5000}, {20000, 11000}, {14000, 16000}, {26000, 16000}};

class Camera {
  public:
    explicit Camera(std::string dir) : dir_(std::move(dir)) {}

    // The widget, or the part of it in `area`.
    void Shoot(QWidget& w, const std::string& name,
               const QRect& area = QRect(QPoint(0, 0), QSize(-1, -1))) {
        // Handles pending layout and paint events first, so that the grab shows the widget's
        // current state.
        QApplication::processEvents();
        const std::string file = name + ".png";
        const std::string path = (std::filesystem::path(dir_) / file).string();
        // The default area, with its size of -1 by -1, is Qt's way of asking grab for the whole
        // widget.
        if (!w.grab(area).save(QString::fromStdString(path), "PNG"))
            throw HostError("cannot write " + path);
        // Recorded only after a successful save, as a bare name without the folder.
        files_.push_back(file);
    }
    // For a picture that its maker has already written into the folder.
    void Add(std::string file) { files_.push_back(std::move(file)); }
    const std::vector<std::string>& files() const { return files_; }

  private:
    std::string dir_;
    std::vector<std::string> files_;
};

// Accepts an input dialog with the given text; a widget of another type is left untouched.
void Answer(QWidget& w, const QString& text) {
    auto* d = qobject_cast<QInputDialog*>(&w);
    if (d == nullptr) return;
    d->setTextValue(text);
    d->accept();
}

// A box without a default button is left open.
void PressDefault(QWidget& w) {
    if (auto* box = qobject_cast<QMessageBox*>(&w); box && box->defaultButton())
        box->defaultButton()->click();
}

// The snapped point the demonstration picks near p, as a click there would indicate.
void PickNear(MainWindow& window, Point2 p) {
    // The radius is in drawing units, so unlike a snap under the cursor it does not depend on the
    // zoom; with nothing within 300 of p, p itself is picked.
    const auto snapped = window.session().drawing().Snap(p.x, p.y, 300);
    const Point2 at = snapped.value_or(p);
    Q_EMIT window.view().picked(at.x, at.y);
}

void Check(ModalDriver& driver) {
    // The driver's own failure goes first, since its text says more than the general message for
    // windows still awaited.
    if (!driver.failure().empty()) throw HostError("screenshots: " + driver.failure());
    if (!driver.done()) throw HostError("screenshots: a window did not open");
}

}  // namespace

std::vector<std::string> TakeScreenshots(MainWindow& window, const std::string& dir) {
    // The error code keeps create_directories from throwing; the test below decides, so a folder
    // that already exists is fine.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) throw HostError("cannot make the folder " + dir);
    // Holds the files the demonstration saves through the form; they vanish with this object when
    // the function returns.
    QTemporaryDir outputs;
    if (!outputs.isValid()) throw HostError("cannot make a temporary folder");
    Camera camera(dir);
    ModalDriver driver(30000);
    // The pictures of the drawing window show no zone, whatever was chosen last.
    window.gis().SetZone(std::nullopt, false);
    window.resize(1200, 780);
    window.show();
    QApplication::processEvents();
    // Fitted only after the window is shown and its events handled, when the view has its laid-out
    // size.
    window.view().Fit();

    // Two known points, automatic names; the help window on the way.
    driver.Expect("BComDlg", [&](QWidget& w) {
        ClickOn(w, "Op2");
        TypeInto(w, "Text1", "P");
        camera.Shoot(w, "BComDlg");
        ClickOn(w, "cmdHelp");
        ClickOn(w, "OK");
    });
    // Queued before the command starts, because the cmdHelp click above opens this window while
    // BComDlg is still open.
    driver.Expect("HelpDlg", [&](QWidget& w) {
        camera.Shoot(w, "HelpDlg");
        ClickOn(w, "HClose");
    });
    window.StartCommand();
    PickNear(window, kKnown1);

    // The survey points differ by 31.433 and 13.275, so they lie about 34.121 m apart, in keeping
    // with the roughly 34.11 m between kKnown1 and kKnown2 before snapping. Change one pair and
    // the other must follow, or the reference check in the pictures will show a large difference.
    driver.Expect("frmPos1", [&](QWidget& w) {
        TypeInto(w, "txtName1", "KP1");
        TypeInto(w, "txtX", "-34512.345");
        TypeInto(w, "txtY", "12345.678");
        TypeInto(w, "txtName2", "KP2");
        TypeInto(w, "txtX2", "-34480.912");
        TypeInto(w, "txtY2", "12358.953");
        ClickOn(w, "cmdLayer");
        ClickOn(w, "cmdColor");
        ClickOn(w, "cmdStyle");
        camera.Shoot(w, "frmPos1");
        ClickOn(w, "cmdOK");
    });
    // This and the next two expectations answer the pickers opened by the three clicks in frmPos1,
    // in the order of those clicks.
    driver.Expect("LayerPicker", [](QWidget& w) { Answer(w, "4"); });
    driver.Expect("ColourPicker", [](QWidget& w) { Answer(w, "1"); });
    driver.Expect("TextDialog", [](QWidget& w) {
        if (auto* d = qobject_cast<QInputDialog*>(&w)) {
            d->setDoubleValue(500);
            d->accept();
        }
    });
    PickNear(window, kKnown2);
    for (const Point2& p : kMeasured)
        PickNear(window, p);

    const QString sima = outputs.filePath(QStringLiteral("site.sim"));
    const QString report = outputs.filePath(QStringLiteral("site-report.txt"));
    driver.Expect("frmGrid", [&](QWidget& w) {
        ClickGridCell(w, "grd1", 3, 1);
        TypeInto(w, "txtEdit", QString::fromUtf8("建物東角"));
        PressKey(w, "txtEdit", Qt::Key_Return);
        camera.Shoot(w, "frmGrid");
        ClickOn(w, "cmdSim");
        ClickOn(w, "cmdST");
        ClickOn(w, "cmdOK");
    });
    // Each of the two output buttons leads to a save dialog and then a message box, hence two
    // pairs in click order; only the first box is photographed.
    driver.Expect("SaveDialog", [&](QWidget& w) { ChooseFile(w, sima); });
    driver.Expect("MessageBox", [&](QWidget& w) {
        camera.Shoot(w, "MessageBox");
        PressDefault(w);
    });
    driver.Expect("SaveDialog", [&](QWidget& w) { ChooseFile(w, report); });
    driver.Expect("MessageBox", [](QWidget& w) { PressDefault(w); });
    // Ends the picking, which brings up frmGrid; everything that follows from it is already
    // queued.
    Q_EMIT window.view().secondary();
    Check(driver);

    // The drawing with the labels, the cursor resting by the third point with its snap marker.
    const QPointF near = window.view().ToScreen(kMeasured[2]) + QPointF(3, -2);
    QMouseEvent move(QEvent::MouseMove, near, window.view().mapToGlobal(near), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the view has handled the move before the picture is taken.
    QApplication::sendEvent(&window.view(), &move);
    camera.Shoot(window, "zelora-sim");
    // The reference check below the drawing: the message area and the status bar.
    const auto* messages = window.findChild<QWidget*>(QStringLiteral("MessageArea"));
    if (messages == nullptr) throw HostError("screenshots: the window has no message area");
    camera.Shoot(window, "reference-check",
                 QRect(0, messages->y(), window.width(), window.height() - messages->y()));
    // The layer panel with the parcel hidden.
    QListWidgetItem* parcel = nullptr;
    // The two spaces in the suffix make the whole layer name match: a layer called OLDPARCEL would
    // not.
    for (int i = 0; i < window.layers().count(); ++i)
        if (window.layers().item(i)->text().endsWith(QStringLiteral("  PARCEL")))
            parcel = window.layers().item(i);
    if (parcel == nullptr) throw HostError("screenshots: the layer panel lists no PARCEL");
    parcel->setCheckState(Qt::Unchecked);
    camera.Shoot(window, "layer-panel");
    // Shown again for the later pictures; the snap sheet needs the circle on the parcel.
    parcel->setCheckState(Qt::Checked);

    // The status bar with latitude and longitude: the example's survey coordinates lie in
    // zone 9 of JGD2011.
    window.resize(1280, 720);
    window.gis().SetZone(geo::Zone{9, geo::Datum::Jgd2011}, false);
    // Worked out anew, since resizing the window can move the point on the screen.
    const QPointF wide = window.view().ToScreen(kMeasured[2]) + QPointF(3, -2);
    QMouseEvent again(QEvent::MouseMove, wide, window.view().mapToGlobal(wide), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::processEvents();
    QApplication::sendEvent(&window.view(), &again);
    camera.Shoot(*window.statusBar(), "StatusBar-latlon");
    // Zone and size go back to the earlier values before the snap modes are photographed.
    window.gis().SetZone(std::nullopt, false);
    window.resize(1200, 780);
    camera.Add(ShootSnapModes(window, dir));

    // The reference dialog of the first method, after its origin pick; then the run ends.
    Q_EMIT window.view().keyTyped(27);
    driver.Expect("BComDlg", [](QWidget& w) { ClickOn(w, "OK"); });
    window.StartCommand();
    // Queued after StartCommand but before the origin pick, which is what opens this form.
    driver.Expect("frmPos1", [&](QWidget& w) {
        TypeInto(w, "txtName1", "T1");
        TypeInto(w, "txtX", "-34500.000");
        TypeInto(w, "txtY", "12350.000");
        TypeInto(w, "txtAng", "30.1520");
        camera.Shoot(w, "frmPos1-method1");
        ClickOn(w, "cmdCansel");
    });
    // Cancelling the form leads back to BComDlg, which must be cancelled as well for the run to
    // end.
    driver.Expect("BComDlg", [](QWidget& w) { ClickOn(w, "Cancel"); });
    PickNear(window, kKnown1);
    Check(driver);
    return camera.files();
}

}  // namespace zelsim::gui
