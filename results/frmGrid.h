// The results table "測定結果一覧": the measured points of the series in a grid, the names
// editable in place through txtEdit, the SIMA export and the inverse-calculation report,
// and the choice between measuring on ("続行") and the start dialog ("ｷｬﾝｾﾙ").
//
// It reads the points and referenceMethod from CommandState and writes continueMeasuring
// and edited names back. With no point to show it closes itself at once and opens the start
// dialog (UserCommand::ShowStartDialog), leaving continueMeasuring as it was.
#pragma once

#include <string>
#include <string_view>

#include "ui/FormModel.h"

namespace pelmora {

class frmGrid : public ui::FormModel {
  public:
    frmGrid();

    // The file name the save dialog offers next: the one chosen last in this window.
    const std::string& fileName() const { return fileName_; }

  protected:
    void OnLoad() override;
    void OnActivate() override;
    void OnClick(std::string_view control) override;
    void OnGotFocus(std::string_view control) override;
    void OnKeyPress(std::string_view control, int& key) override;

  private:
    void Fill();
    void Commit();
    void ExportSima();
    void WriteReport();

    std::string fileName_;
};

}  // namespace pelmora
