#pragma once
// The element detail forms, built in code on DetailForm (detail_form.h):
// TfrmQuery (section and geometry), TfrmQuerynl, TfrmQuerylc, TfrmQuerymm
// (axial force, shear force, moment) and TfrmQuerybao (envelope), each with
// the parts at the places of its design.
//
// TfrmQuery's "&In" prints the element sheet itself while it is open and
// closes with 1 only when the page was printed (a failed or cancelled print
// leaves it open); the others close with 6 and their caller prints.
#include "post/detail/detail_form.h"

class TfrmQuery : public zulpost::DetailForm {
  Q_OBJECT
public:
  explicit TfrmQuery(QWidget *parent = nullptr);
  // "&In": prints the element sheet, then closes with 1 when it was printed.
  void BitBtn2Click() override;
};

// What the three force forms share: the drawing area, the heading of the
// values, the largest-value line and the value rows.
struct ForceFormPlaces {
  int ClientWidth, ClientHeight;
  zulpost::ElementSketchPlaces Sketch;
  int PanelX;      // the section panels
  int DrawingX;    // Panel1
  QPoint Heading;  // Label6
  int ValuesY;     // first value row (moment and shear)
  int LargestY;    // Label16 and the largest-value label
  QRect Ok, Print;
};

class TfrmQueryForce : public zulpost::DetailForm {
  Q_OBJECT
public:
  // component: 0 N, 1 Q, 2 M.
  TfrmQueryForce(int component, const ForceFormPlaces &places, QWidget *parent = nullptr);
};

class TfrmQuerynl : public TfrmQueryForce {
  Q_OBJECT
public:
  explicit TfrmQuerynl(QWidget *parent = nullptr);
};

class TfrmQuerylc : public TfrmQueryForce {
  Q_OBJECT
public:
  explicit TfrmQuerylc(QWidget *parent = nullptr);
};

class TfrmQuerymm : public TfrmQueryForce {
  Q_OBJECT
public:
  explicit TfrmQuerymm(QWidget *parent = nullptr);
};

class TfrmQuerybao : public zulpost::DetailForm {
  Q_OBJECT
public:
  explicit TfrmQuerybao(QWidget *parent = nullptr);
};
