#include "ui-qt/Desktop.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <clocale>
#include <cmath>

namespace pelmora::uiqt {
namespace {

struct FontStandIn {
    const char* design;
    const char* installed;
};

// The IPA gothics keep the metrics of the fonts the designs were laid out with.
constexpr FontStandIn kStandIns[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS PGothic", "IPAPGothic"},
    {"MS Gothic", "IPAGothic"},
};

constexpr int kTwipsPerInch = 1440;
constexpr int kCaptionPixels = 19;

}  // namespace

void SetUpDesktop() {
    // Qt has set every category from the environment; numbers are read and written with a
    // full stop whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    for (const FontStandIn& s : kStandIns)
        QFont::insertSubstitution(QString::fromUtf8(s.design), QString::fromLatin1(s.installed));
    // The platform's own dialogs (the save dialog's labels) speak Japanese like the forms.
    static QTranslator translator;
    // The translator is static because Qt keeps only a pointer to it. The isEmpty test stops a
    // second call from loading it again, and a failed load just leaves Qt's own texts
    // untranslated.
    if (translator.isEmpty() &&
        translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    QFont font(QString::fromLatin1("IPAPGothic"));
    font.setPointSizeF(9);
    QApplication::setFont(font);
}

QString FamilyFor(const std::string& designName) {
    // The match is exact, byte for byte in UTF-8; a name not in the table passes through
    // unchanged.
    for (const FontStandIn& s : kStandIns)
        if (designName == s.design) return QString::fromLatin1(s.installed);
    return QString::fromStdString(designName);
}

QFont FontFor(const ui::Font& f) {
    QFont font(FamilyFor(f.name));
    // A size of zero or less means unset and becomes 9 points, the size SetUpDesktop gives the
    // application.
    font.setPointSizeF(f.points > 0 ? f.points : 9);
    return font;
}

bool DesignFontsInstalled() {
    // The database lists a family under its name in the user's language ("IPAゴシック" in
    // a Japanese environment); the look-up by name knows its other names only once the
    // whole database has been read.
    QFontDatabase::families();
    for (const FontStandIn& s : kStandIns)
        if (!QFontDatabase::hasFamily(QString::fromLatin1(s.installed))) return false;
    return true;
}

int TwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96;
    // 96 dpi gives 1440 / 96 = 15 and 120 dpi gives 12. The result is a whole number, so 110 dpi
    // gives 13 rather than 13.09. It is never zero, since ToPixels divides by it.
    const int tpp = static_cast<int>(std::lround(kTwipsPerInch / (dpi > 0 ? dpi : 96)));
    return tpp > 0 ? tpp : 15;
}

int ToPixels(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel()));
}

ui::CursorPos ReadCursor() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y(), true};
}

ui::ScreenMetrics ReadScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int tpp = TwipsPerPixel();
    // Without a screen, a fixed size in pixels stands in.
    if (screen == nullptr) return {1024, 768, tpp, tpp};
    const QRect area = screen->availableGeometry();
    // An available height of 1040 pixels gives 1040 - 19 = 1021; a tiny area gives zero, not a
    // negative height.
    return {area.width(), std::max(area.height() - kCaptionPixels, 0), tpp, tpp};
}

}  // namespace pelmora::uiqt
