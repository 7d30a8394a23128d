// The window's geographic parts: the plane rectangular zone chosen in the 座標系 menu (kept
// in the window's settings), latitude and longitude of the point under the cursor in the
// status bar, and the measured points saved as GeoPackage or GeoJSON from the File menu.
// The points are those of the results table as it last closed in this window.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "GeoPort.h"
#include "reference/SurveyReference.h"

class QActionGroup;

namespace zelsim::gui {

class GisControls final : public QObject {
    Q_OBJECT

  public:
    // Adds the 座標系 menu to the window's menu bar, the save actions to file (after its
    // SVG action), the label to the status bar; takes the zone from the settings.
    GisControls(QMainWindow& window, QMenu& file);
    ~GisControls() override;

    // The zone of the survey coordinates (nullopt: none); remember: kept in the settings
    // for the next window. False (after telling the user) when PROJ cannot make it.
    bool SetZone(std::optional<geo::Zone> zone, bool remember);
    std::optional<geo::Zone> zone() const;

    // Latitude and longitude of the survey point in the status bar; nullopt clears it.
    void ShowAt(std::optional<SurveyPoint> survey);
    QLabel& position() { return *label_; }

    // The measured points into a file; false (after telling the user) when nothing was
    // written. An existing file is replaced only once the new one is complete.
    bool Save(const std::string& path, bool geoJson);
    // The points of another drawing's run are not this drawing's.
    void Forget() { table_.clear(); }

  protected:
    // Reads the results table as it closes.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SaveFromMenu(bool geoJson);
    void Warn(const QString& text, const std::string& detail = {});

    QMainWindow& window_;
    QLabel* label_;
    QActionGroup* zones_;
    QActionGroup* datums_;
    std::optional<geo::ZoneTransform> transform_;
    std::optional<SurveyPoint> shown_;
    std::vector<std::vector<std::string>> table_;  // cells, row by row, headings first
};

}  // namespace zelsim::gui
