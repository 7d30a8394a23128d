// The window's geographic parts: the zone chosen in the 座標系 menu and kept in the window's
// settings, latitude and longitude beside the survey X/Y, the measured points saved as
// GeoPackage and GeoJSON, and what the window says when it cannot.
#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QTableWidget>
#include <filesystem>

#include "GeoText.h"
#include "WindowFixture.h"

namespace zelsim::gui {
namespace {

// Expects the window's warning about the GIS files, its text starting with start.
ModalDriver::Action Warned(std::string start) {
    return [=](QWidget& w) {
        auto* box = qobject_cast<QMessageBox*>(&w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString().rfind(start, 0), 0u) << box->text().toStdString();
        box->accept();
    };
}

class GisWindow : public Measurement {
  protected:
    ~GisWindow() override { window.gis().SetZone(std::nullopt, true); }

    // Measures the first two corners and closes the results table with 続行.
    void MeasureTwoCorners() {
        ClickNear(kCorners[0]);
        ClickNear(kCorners[1]);
        driver.Expect("frmGrid", [](QWidget& w) { ClickOn(w, "cmdOK"); });
        ClickNear(kCorners[1], Qt::RightButton);
    }
};

TEST_F(GisWindow, LatitudeAndLongitudeBesideTheSurveyCoordinatesInTheZoneChosen) {
    window.gis().SetZone(std::nullopt, true);
    StartMeasuring();  // survey 0, 0 at the first control point, no rotation
    ClickNear(kCorners[0]);
    EXPECT_EQ(window.gis().position().text().toStdString(), "") << "no zone chosen";

    action("actionDatumJGD2000")->trigger();
    action("actionZone9")->trigger();
    ASSERT_EQ(window.gis().zone()->number, 9);
    EXPECT_EQ(window.gis().zone()->datum, geo::Datum::Jgd2000);
    // The corner is 2.5 m north and 4 m east of the zone's origin (36°N 139°50′E).
    const geo::LatLon ll = geo::ZoneTransform(*window.gis().zone()).ToGeographic(2.5, 4.0);
    EXPECT_NEAR(ll.latitude, 36 + 2.5 / 110959.0, 1e-7);
    EXPECT_NEAR(ll.longitude, 139 + 50 / 60.0 + 4.0 / 90163.0, 1e-7);
    EXPECT_EQ(window.gis().position().text().toStdString(),
              "緯度 " + geo::DegreesText(ll.latitude) + "° 経度 " + geo::DegreesText(ll.longitude) +
                  "° (" + geo::DmsText(ll.latitude) + ", " + geo::DmsText(ll.longitude) + ")");

    // Kept for the next window; "none" as well.
    {
        MainWindow next(PELMORA_LIBRARY, HostSettings{});
        ASSERT_TRUE(next.gis().zone());
        EXPECT_EQ(next.gis().zone()->number, 9);
        EXPECT_EQ(next.gis().zone()->datum, geo::Datum::Jgd2000);
    }
    action("actionZone0")->trigger();
    EXPECT_EQ(window.gis().position().text().toStdString(), "");
    MainWindow next(PELMORA_LIBRARY, HostSettings{});
    EXPECT_FALSE(next.gis().zone());
    auto* datum = next.findChild<QAction*>(QStringLiteral("actionDatumJGD2000"));
    ASSERT_NE(datum, nullptr);
    EXPECT_TRUE(datum->isChecked()) << "the datum is kept while no zone is chosen";
    EXPECT_NE(next.findChild<QAction*>(QStringLiteral("actionSaveGeoPackage")), nullptr);
    EXPECT_NE(next.findChild<QAction*>(QStringLiteral("actionSaveGeoJson")), nullptr);
    QTest::keyClick(&window.view(), Qt::Key_Escape);
}

TEST_F(GisWindow, SavesTheMeasuredPointsAsGeoPackageAndGeoJson) {
    window.gis().SetZone(std::nullopt, false);
    StartMeasuring();
    MeasureTwoCorners();
    const std::string gpkg = dir.File("site.gpkg"), json = dir.File("site.geojson");
    driver.Expect("GisMessageBox", Warned("座標系が選ばれていません"));
    EXPECT_FALSE(window.gis().Save(gpkg, false));
    EXPECT_FALSE(std::filesystem::exists(gpkg));

    ASSERT_TRUE(window.gis().SetZone(geo::Zone{9, geo::Datum::Jgd2011}, false));
    EXPECT_TRUE(window.gis().Save(gpkg, false));
    EXPECT_TRUE(window.gis().Save(json, true));
    EXPECT_EQ(ReadBytes(gpkg).rfind("SQLite format 3", 0), 0u);
    const std::string text = ReadBytes(json);
    EXPECT_NE(text.find("\"name\": \"M1\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"name\": \"M2\""), std::string::npos) << text;
    EXPECT_NE(text.find("EPSG::6668"), std::string::npos) << text;
    // Only the two files: nothing left beside them.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 2u);
    QTest::keyClick(&window.view(), Qt::Key_Escape);
}

TEST_F(GisWindow, APointThatDoesNotTransformIsToldAndTheWorkKept) {
    ASSERT_TRUE(window.gis().SetZone(geo::Zone{9, geo::Datum::Jgd2011}, false));
    driver.Expect("BComDlg", [](QWidget& w) {
        TypeInto(w, "Text1", "F");
        ClickOn(w, "OK");
    });
    driver.Expect("frmPos1", [](QWidget& w) {
        TypeInto(w, "txtX", "0");
        TypeInto(w, "txtY", "100000000");  // 10^8 m east: outside the projection
        TypeInto(w, "txtAng", "0");
        ClickOn(w, "cmdOK");
    });
    window.StartCommand();
    ClickNear(kKnown1);
    MeasureTwoCorners();
    EXPECT_EQ(window.gis().position().text().toStdString(), "緯度経度に変換できません");

    const std::string json = dir.File("far.geojson");
    driver.Expect("GisMessageBox", Warned("緯度経度に変換できない点があるため"));
    EXPECT_FALSE(window.gis().Save(json, true));
    EXPECT_FALSE(std::filesystem::exists(json));
    EXPECT_TRUE(window.session().running()) << "the command goes on";
    EXPECT_EQ(Written(EntityKind::Point).size(), 2u);
    QTest::keyClick(&window.view(), Qt::Key_Escape);
}

}  // namespace
}  // namespace zelsim::gui
