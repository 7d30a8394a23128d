// zelora-sim's desktop window: the drawing, the command's prompt in the status bar while a
// pointing input is pending, the File menu (open a DXF drawing, save it as DXF or SVG,
// start the command again), the zoom buttons, the layer panel (layers shown and hidden),
// the message area and the Help menu (the help file, About). The command's dialogs open
// modally over it.
#pragma once

#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "DrawingLoader.h"
#include "DrawingView.h"
#include "GisControls.h"
#include "GuiSession.h"
#include "UndoHistory.h"
#include "reference/ReferenceWatch.h"

namespace zelsim::gui {

// The host's own pickers as small Qt dialogs (object names LayerPicker, ColourPicker,
// TextDialog), over the window that is active when they open.
HostDialogs QtHostDialogs();

class MainWindow final : public QMainWindow {
    Q_OBJECT

  public:
    // Throws HostError when the library cannot be loaded.
    MainWindow(const std::string& libraryPath, HostSettings settings);
    ~MainWindow() override;

    GuiSession& session() { return *session_; }
    DrawingView& view() { return *view_; }
    QLabel& prompt() { return *prompt_; }
    // The drawing coordinates under the cursor, and its survey coordinates once the
    // command measures with a reference.
    QLabel& position() { return *position_; }
    QLabel& surveyPosition() { return *survey_; }
    // The zone, latitude and longitude, and the GIS files of the measured points.
    GisControls& gis() { return *gis_; }
    // The check of a two-known-points reference in force, and the message area, where it
    // is also written once when the reference is fixed.
    QLabel& referenceCheck() { return *check_; }
    QPlainTextEdit& messages() { return *messages_; }
    // One checkable item a layer (its number as the item's user data): checked, shown.
    QListWidget& layers() { return *layers_; }

    // Reads a drawing (on a thread of its own, the window live meanwhile, with a progress
    // bar for a large one) and indexes it for snapping; false (after telling the user) when
    // it cannot be read, the drawing shown before staying.
    bool OpenDrawing(const std::string& path);
    void OpenDrawingText(std::string_view dxf, const std::string& name);
    // The height of the labels written from now on, in drawing millimetres; nullopt: the
    // height that suits the drawing's scale (its header's, or the sheet it fits).
    void SetLabelHeight(std::optional<double> height);
    // Starts the command on the drawing shown.
    void StartCommand();
    // The drawing as DXF or SVG; false (after telling the user) when it cannot be written.
    bool SaveDrawing(const std::string& path, bool svg);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Sees the reference dialog close, to read what was typed into it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Refresh();
    // The command's prompt, or its end, in the status bar; nothing while a form or box is
    // open modally.
    void ShowPrompt();
    void ShowDrawing();
    void ShowPosition();
    void AskLabelHeight();
    // The layer panel's items for the layers the drawing knows, all shown again when
    // `reset` (another drawing).
    void ShowLayers(bool reset);
    void ShowHelpFile();
    // A panel docked at `area`, `size` pixels across (wide at the sides, high elsewhere).
    QDockWidget* AddPanel(const char* name, const QString& title, QWidget* content,
                          Qt::DockWidgetArea area, int size);
    void ShowAbout();
    // Before work is dropped (the command's measured points, and with the drawing the
    // markers not saved since): asks to save, discard or cancel. True to go on.
    bool MayDropWork(bool drawingGoes);
    bool PointsMeasured() const;
    bool MarkersUnsaved() const;
    void MarkSaved();
    void RestartFromMenu();
    void UndoStep(bool redo);
    void ReportFailure();
    void OpenFromMenu();
    // True when the drawing was written.
    bool SaveFromMenu(bool svg);

    std::unique_ptr<GuiSession> session_;
    DrawingView* view_;
    QLabel* prompt_;
    QLabel* position_;
    QLabel* survey_;
    QLabel* units_;  // the drawing's unit, when it was converted to millimetres
    GisControls* gis_ = nullptr;
    QLabel* check_;
    QPlainTextEdit* messages_;
    QListWidget* layers_;
    std::string libraryPath_;
    DrawingLoader loader_;
    ReferenceWatch watch_;
    UndoHistory history_;
    QAction* undo_;
    QAction* redo_;
    std::optional<Point2> cursor_;
    std::string shownError_;
    std::set<const QWidget*> modals_;  // the modal windows open now
    bool starting_ = false;
    std::optional<double> labelHeight_;
    // What the session had written when the drawing was last saved or opened: how many
    // entities, and the undo number of the last.
    std::pair<std::size_t, int32_t> saved_{0, 0};
    int32_t runUndoStart_ = 0;  // the undo counter when the command was last started
};

}  // namespace zelsim::gui
