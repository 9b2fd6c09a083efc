#pragma once
// The main window's load commands ("Tải trọ&ng"): the load-case dialog, and
// the member-load, node-load, displacement, self-weight, deletion and wind
// commands, each of which arms its operation (6, 7, 10, 15, 16, 17, 30),
// shows its dialog and lets the user choose the elements or nodes through
// the element and node commands' choice steps (pre/item_commands.h).
#include <QObject>

class TFrmChinh;

namespace zulpre {

class EditorHost;
class ItemCommands;
class TFrmTTThanh;
class TFrmXoaTaiTrongThanh;
class TFrmXoaTaiTrongNut;
class TFrmTTGio;

class LoadCommands : public QObject {
  Q_OBJECT
public:
  // Creates the dialogs that live for the whole run (member load, the two
  // deletions, wind) unless the window has them, and connects the menu
  // items and buttons (object name = handler name).
  LoadCommands(TFrmChinh &window, ItemCommands &items, EditorHost &host);

  void Trnghptitrng1Click(); // load cases
  void Trnglngring1Click();  // 15 self weight
  void Titrngthanh1Click();  // 7 member loads
  void Titrngnt1Click();     // 6 node loads
  void Chuynvgita1Click();   // 10 support displacements
  void Xotitrng1Click();     // 16 delete member loads
  void Xotitrngnt1Click();   // 17 delete node loads
  void Tngdntitrnggi1Click(); // 30 wind loads

private:
  TFrmChinh &window_;
  ItemCommands &items_;
  EditorHost &host_;
};

} // namespace zulpre
