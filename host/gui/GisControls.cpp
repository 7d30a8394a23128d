/*
 * Adds a zone menu, a latitude/longitude label and two save actions to a main window. The chosen
 * zone lives in `transform_`; `ShowAt` uses it to convert the survey point it is given, and `Save`
 * uses it to convert the measured points. Those points come from `table_`, which the
 * application-wide event filter fills when the results grid is hidden, so a save needs both a zone
 * and a grid that has closed. The menu, the settings and the constructor all go through `SetZone`,
 * which keeps the check marks, the stored choice and the label in step with the transform.
 */
#include "GisControls.h"

#include <unistd.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTableWidget>
#include <filesystem>

#include "GeoText.h"
#include "ResultsTable.h"

namespace zelsim::gui {
namespace {

namespace fs = std::filesystem;

// The window's settings, where the zone is kept.
#define ZELSIM_WINDOW_SETTINGS QStringLiteral("zelora-sim"), QStringLiteral("zelora-sim")

constexpr const char* kZoneKey = "geo/zone";    // 0: none
constexpr const char* kDatumKey = "geo/datum";  // "jgd2011", "jgd2000"

QString Latin(const char* text) {
    return QString::fromLatin1(text);
}

}  // namespace

GisControls::GisControls(QMainWindow& window, QMenu& file)
    : QObject(&window),
      window_(window),
      label_(new QLabel(&window)),
      zones_(new QActionGroup(this)),
      datums_(new QActionGroup(this)) {
    label_->setObjectName(QStringLiteral("GeographicPosition"));
    // Beside the survey X/Y, which follows the prompt.
    window.statusBar()->insertPermanentWidget(2, label_);

    QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8("座標系(&Z)"));
    menu->setObjectName(QStringLiteral("menuZone"));
    QAction* none = menu->addAction(QString::fromUtf8("なし(&N)"));
    none->setObjectName(QStringLiteral("actionZone0"));
    // 0 stands for no zone. `SetZone` looks for the same 0 when there is no transform, which puts
    // the check mark back here.
    none->setData(0);
    zones_->addAction(none);
    QMenu* zoneMenu = menu->addMenu(QString::fromUtf8("平面直角座標系(&P)"));
    for (int n = 1; n <= geo::kZoneCount; ++n) {
        QAction* a = zoneMenu->addAction(QString::fromUtf8("第%1系").arg(n));
        a->setObjectName(QStringLiteral("actionZone%1").arg(n));
        a->setData(n);
        zones_->addAction(a);
    }
    menu->addSeparator();
    for (const geo::Datum d : {geo::Datum::Jgd2011, geo::Datum::Jgd2000}) {
        QAction* a = menu->addAction(Latin(geo::DatumName(d)));
        a->setObjectName(QStringLiteral("actionDatum") + Latin(geo::DatumName(d)));
        a->setData(static_cast<int>(d));
        datums_->addAction(a);
    }
    // Both groups share one handler that reads both check marks, so picking another datum while
    // zone 9 is checked rebuilds zone 9 with that datum. `triggered` comes from the user's choice
    // and not from `setChecked`, so the marks set in `SetZone` do not call back into it.
    for (QActionGroup* g : {zones_, datums_}) {
        g->setExclusive(true);
        for (QAction* a : g->actions())
            a->setCheckable(true);
        connect(g, &QActionGroup::triggered, this, [this] {
            std::optional<geo::Zone> z;
            const int n = zones_->checkedAction() ? zones_->checkedAction()->data().toInt() : 0;
            // The datum's checked action is dereferenced without a test: the end of the
            // constructor checks one, and an exclusive group keeps one checked.
            if (n > 0)
                z = geo::Zone{n, static_cast<geo::Datum>(datums_->checkedAction()->data().toInt())};
            SetZone(z, true);
        });
    }

    // After the drawing's own two save actions.
    QAction* after = nullptr;
    const auto actions = file.actions();
    // `insertActions` inserts before the action it is given, so the one following the SVG action
    // is wanted: with SVG at index 4, the new pair takes 5 and 6. If SVG is last or absent,
    // `after` stays null and the pair is appended.
    for (qsizetype i = 0; i + 1 < actions.size(); ++i)
        if (actions[i]->objectName() == QLatin1String("actionSaveSvg")) after = actions[i + 1];
    QAction* gpkg = new QAction(QString::fromUtf8("GeoPackage で保存(&G)..."), &file);
    gpkg->setObjectName(QStringLiteral("actionSaveGeoPackage"));
    QAction* json = new QAction(QString::fromUtf8("GeoJSON で保存(&J)..."), &file);
    json->setObjectName(QStringLiteral("actionSaveGeoJson"));
    file.insertActions(after, {gpkg, json});
    connect(gpkg, &QAction::triggered, this, [this] { SaveFromMenu(false); });
    connect(json, &QAction::triggered, this, [this] { SaveFromMenu(true); });

    // Filtering on the application shows this object the events of the results grid without a
    // connection to that window.
    qApp->installEventFilter(this);
    const QSettings s(ZELSIM_WINDOW_SETTINGS);
    // A missing or non-numeric zone reads as 0, and a number outside 1 to `kZoneCount` also means
    // no zone. An unknown datum falls back to JGD2011.
    const int n = s.value(Latin(kZoneKey), 0).toInt();
    const auto datum = geo::ParseDatum(s.value(Latin(kDatumKey)).toString().toStdString())
                           .value_or(geo::Datum::Jgd2011);
    std::optional<geo::Zone> z;
    if (n >= 1 && n <= geo::kZoneCount) z = geo::Zone{n, datum};
    // Not remembered: if the transform cannot be made now, the stored choice survives for the next
    // start.
    SetZone(z, false);
    // The datum stays as chosen even while no zone is.
    for (QAction* a : datums_->actions())
        if (a->data().toInt() == static_cast<int>(datum)) a->setChecked(true);
}

GisControls::~GisControls() {
    qApp->removeEventFilter(this);
}

std::optional<geo::Zone> GisControls::zone() const {
    if (!transform_) return std::nullopt;
    return transform_->zone();
}

// The old transform is dropped first, so a failure leaves no zone rather than the previous one:
// the menu returns to 0, the settings stay untouched and the result is false. Passing nullopt
// counts as success, and 0 is stored if `remember` is set.
bool GisControls::SetZone(std::optional<geo::Zone> zone, bool remember) {
    transform_.reset();
    bool made = true;
    if (zone) try {
            transform_.emplace(*zone);
        } catch (const std::exception& e) {
            Warn(QString::fromUtf8("この座標系の緯度経度への変換を用意できませんでした。"),
                 e.what());
            made = false;
        }
    const int n = transform_ ? transform_->zone().number : 0;
    for (QAction* a : zones_->actions())
        if (a->data().toInt() == n) a->setChecked(true);
    if (transform_)
        for (QAction* a : datums_->actions())
            if (a->data().toInt() == static_cast<int>(transform_->zone().datum))
                a->setChecked(true);
    if (remember && made) {
        QSettings s(ZELSIM_WINDOW_SETTINGS);
        s.setValue(Latin(kZoneKey), n);
        // The datum as checked, also while no zone is.
        if (const QAction* d = datums_->checkedAction())
            s.setValue(
                Latin(kDatumKey),
                QString::fromLatin1(geo::DatumName(static_cast<geo::Datum>(d->data().toInt())))
                    .toLower());
    }
    // Converts the last point again, so the label follows a zone change without waiting for the
    // cursor to move.
    ShowAt(shown_);
    return made;
}

void GisControls::ShowAt(std::optional<SurveyPoint> survey) {
    // Kept even when nothing can be shown, so that a zone chosen later has a point to display.
    shown_ = survey;
    // Hidden while empty, so that a window without a zone looks as it did without one.
    if (!survey || !transform_) {
        label_->clear();
        label_->hide();
        return;
    }
    label_->show();
    try {
        const geo::LatLon ll = transform_->ToGeographic(survey->x, survey->y);
        const auto text = [](const std::string& s) { return QString::fromStdString(s); };
        label_->setText(QString::fromUtf8("緯度 ") + text(geo::DegreesText(ll.latitude)) +
                        QString::fromUtf8("° 経度 ") + text(geo::DegreesText(ll.longitude)) +
                        QString::fromUtf8("° (") + text(geo::DmsText(ll.latitude)) +
                        QStringLiteral(", ") + text(geo::DmsText(ll.longitude)) +
                        QStringLiteral(")"));
    } catch (const geo::GeoError&) {
        label_->setText(QString::fromUtf8("緯度経度に変換できません"));
    }
}

// Acts on the hide event of a top-level `frmGrid` that holds a `grd1` table, copying the cell
// texts while the widgets still exist. The event itself is passed on through the base class.
bool GisControls::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        watched->objectName() == QLatin1String("frmGrid") &&
        static_cast<QWidget*>(watched)->isWindow())
        if (const auto* grid = watched->findChild<QTableWidget*>(QStringLiteral("grd1"))) {
            // Replaces the rows of the run before; appending would mix two runs and put a second
            // heading row among the points.
            table_.assign(static_cast<std::size_t>(grid->rowCount()), {});
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c) {
                    const QTableWidgetItem* item = grid->item(r, c);
                    // A cell that was never set has no item; an empty string keeps the later
                    // columns in their places.
                    table_[static_cast<std::size_t>(r)].push_back(item ? item->text().toStdString()
                                                                       : std::string());
                }
        }
    return QObject::eventFilter(watched, event);
}

void GisControls::Warn(const QString& text, const std::string& detail) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("zelora-sim"), text, QMessageBox::Ok,
                    &window_);
    box.setObjectName(QStringLiteral("GisMessageBox"));
    if (!detail.empty()) box.setInformativeText(QString::fromStdString(detail));
    box.exec();
}

// Everything that can be refused beforehand (no zone, no points, a point that does not convert) is
// checked before the disk is touched.
bool GisControls::Save(const std::string& path, bool geoJson) {
    const QString kind = geoJson ? QStringLiteral("GeoJSON") : QStringLiteral("GeoPackage");
    if (!transform_) {
        Warn(QString::fromUtf8(
            "座標系が選ばれていません。「座標系」メニューで平面直角座標系を選んでください。"));
        return false;
    }
    // Row 0 holds the headings, so two rows are the least that contain a point.
    if (table_.size() < 2) {
        Warn(QString::fromUtf8(
            "保存する測定点がありません。測定結果一覧を閉じた後に保存できます。"));
        return false;
    }
    std::vector<geo::GisPoint> points;
    std::vector<geo::LatLon> geographic;
    try {
        points = geo::PointsFromTable(
            static_cast<int>(table_.size()), static_cast<int>(table_[0].size()),
            [&](int r, int c) -> std::string_view {
                const auto& row = table_[static_cast<std::size_t>(r)];
                // The column count is that of the heading row; a shorter row yields empty cells
                // instead of reading past its end. The views point into `table_`, which must not
                // change during this call.
                return static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)]
                                                                : std::string_view();
            });
        // Done for both formats, although only GeoJSON is written from the result: a point that
        // cannot be converted stops a GeoPackage save too.
        geographic = geo::ToGeographic(*transform_, points);
    } catch (const std::exception& e) {
        Warn(QString::fromUtf8("緯度経度に変換できない点があるため、%1 で保存できませんでした。")
                 .arg(kind),
             e.what());
        return false;
    }
    // Made beside the file and put in its place whole, so that a failure leaves the old
    // file as it was.
    const fs::path target(path);
    // For `survey.gpkg` and process 4321 this is `.survey.gpkg.part-4321`. Being in the target's
    // own directory keeps the rename within one file system, and the process id keeps two running
    // programs apart.
    const fs::path part = target.parent_path() /
                          ("." + target.filename().string() + ".part-" + std::to_string(getpid()));
    std::error_code ec;
    // Clears a leftover of the same name; with the error code, a file that is not there raises
    // nothing.
    fs::remove(part, ec);
    try {
        if (geoJson)
            geo::WriteGeoJson(part, transform_->zone(), points, geographic);
        else
            geo::WriteGeoPackage(part, transform_->zone(), points);
        // The throwing form, so a failed rename reaches the handler below like a failed write.
        fs::rename(part, target);
    } catch (const std::exception& e) {
        // The error code form keeps a failed clean-up from throwing out of the handler before the
        // user is told.
        fs::remove(part, ec);
        Warn(QString::fromUtf8("%1 で保存できませんでした。").arg(kind), e.what());
        return false;
    }
    return true;
}

void GisControls::SaveFromMenu(bool geoJson) {
    const QString kind = geoJson ? QStringLiteral("GeoJSON") : QStringLiteral("GeoPackage");
    const QString suffix = geoJson ? QStringLiteral("geojson") : QStringLiteral("gpkg");
    QFileDialog dialog(&window_, kind + QString::fromUtf8(" で保存"));
    dialog.setObjectName(QStringLiteral("SaveGisDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(kind + QStringLiteral(" (*.") + suffix + QStringLiteral(")"));
    // Added when the typed name has no suffix: `points` becomes `points.gpkg`.
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The result can be dropped because `Save` has already told the user of a failure.
    Save(dialog.selectedFiles().front().toStdString(), geoJson);
}

}  // namespace zelsim::gui
