/*
 * Connects the load menu items and toolbar buttons to handlers. Each handler except the load-case
 * one arms its operation number through ItemCommands::ArmAsCommand. It then gives
 * ValueThenElements or ValueThenNodes a function that shows the value dialog, so the choosing of
 * elements or nodes comes after that dialog. Dialogs made in the constructor are reused through
 * window_.dialog<>, while the others are created on each call by showCreated.
 */
#include "pre/load_commands.h"

#include "platform/qt_layer.h"
#include "pre/dialogs/load_case_dialog.h"
#include "pre/dialogs/load_dialogs.h"
#include "pre/dialogs/wind_dialog.h"
#include "pre/item_commands.h"
#include "pre/load_cases.h"
#include "pre/main_window.h"
#include "pre/window_commands.h"

namespace zulpre {

LoadCommands::LoadCommands(TFrmChinh &window, ItemCommands &items, EditorHost &host)
    : QObject(&window), window_(window), items_(items), host_(host) {
  lifetimeDialog<TFrmTTThanh>(window);
  // The two deletion dialogs also get the editor host; the member-load and wind dialogs are
  // created without it.
  lifetimeDialog<TFrmXoaTaiTrongThanh>(window)->Host = &host;
  lifetimeDialog<TFrmXoaTaiTrongNut>(window)->Host = &host;
  lifetimeDialog<TFrmTTGio>(window);

  struct Item {
    const char *name;
    void (LoadCommands::*handler)();
  };
  // A menu item and its toolbar button share one handler. For example, Titrngthanh1Click and
  // ToolbarButton973 both run operation 7, so either entry starts the same command.
  const Item menuItems[] = {
      {"Trnghptitrng1Click", &LoadCommands::Trnghptitrng1Click},
      {"ToolbarButton9720", &LoadCommands::Trnghptitrng1Click},
      {"Trnglngring1Click", &LoadCommands::Trnglngring1Click},
      {"Titrngthanh1Click", &LoadCommands::Titrngthanh1Click},
      {"ToolbarButton973", &LoadCommands::Titrngthanh1Click},
      {"Titrngnt1Click", &LoadCommands::Titrngnt1Click},
      {"ToolbarButton972", &LoadCommands::Titrngnt1Click},
      {"Chuynvgita1Click", &LoadCommands::Chuynvgita1Click},
      {"Xotitrng1Click", &LoadCommands::Xotitrng1Click},
      {"Xotitrngnt1Click", &LoadCommands::Xotitrngnt1Click},
      {"Tngdntitrnggi1Click", &LoadCommands::Tngdntitrnggi1Click},
  };
  // The object names must match the ones the main window gave its items and buttons, or the entry
  // stays unconnected.
  for (const Item &i : menuItems) connectCommand(window, i.name, this, i.handler);
}

void LoadCommands::Trnghptitrng1Click() {
  TFrmSoTHT dialog(window_.model(), host_, &window_);
  zul::showModal(dialog);
  // Runs whatever the dialog returned, dropping an element whose first end was picked before the
  // load cases changed.
  Bien::CancelPendingElement(window_.model());
}

void LoadCommands::Trnglngring1Click() {
  items_.ArmAsCommand(15);
  items_.ValueThenElements([this] { return showCreated<TFrmTLBanThan>(window_); });
}

void LoadCommands::Titrngthanh1Click() {
  items_.ArmAsCommand(7);
  items_.ValueThenElements([this] { return zul::showModal(*window_.dialog<TFrmTTThanh>()); });
}

void LoadCommands::Titrngnt1Click() {
  items_.ArmAsCommand(6);
  items_.ValueThenNodes([this] { return showCreated<TFrmTTNut>(window_); });
}

void LoadCommands::Chuynvgita1Click() {
  items_.ArmAsCommand(10);
  items_.ValueThenNodes([this] { return showCreated<TFrmChuyenVi>(window_); });
}

void LoadCommands::Xotitrng1Click() {
  items_.ArmAsCommand(16);
  items_.ValueThenElements([this] { return zul::showModal(*window_.dialog<TFrmXoaTaiTrongThanh>()); });
}

void LoadCommands::Xotitrngnt1Click() {
  items_.ArmAsCommand(17);
  items_.ValueThenNodes([this] { return zul::showModal(*window_.dialog<TFrmXoaTaiTrongNut>()); });
}

void LoadCommands::Tngdntitrnggi1Click() {
  items_.ArmAsCommand(30);
  Bien::Model &m = window_.model();
  // Before the wind dialog, each element's Chosen mark for the current case is reset to 0. With no
  // current case nothing is touched, because WindSlots would otherwise be indexed by a value that
  // is not a case.
  if (HasCurrentCase(m))
    for (int i = 1; i <= m.ModelElementCount; ++i) m.ModelElements[i].WindSlots[m.CurrentCase].Chosen = 0;
  items_.ValueThenElements([this] { return zul::showModal(*window_.dialog<TFrmTTGio>()); });
}

} // namespace zulpre
