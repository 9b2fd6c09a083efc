#pragma once
// Main-window commands of the frame editor that are not mouse clicks: the
// drawing grid, measuring and renumbering.
class QWidget;

namespace Bien {
struct Model;
}

namespace zulpre {

class EditorHost;
class TFrmDim;

// "Tạo hệ lưới": the grid dialog on the model's spacing lists; its "&Nhận"
// fits the view and builds the grid points. Then the highlight layers are
// cleared and the view redrawn.
void TaoHeluoiClick(Bien::Model &m, EditorHost &host, QWidget *parent = nullptr);

// "Đo khoảng cách": the measure dialog (one that lives for the whole run)
// arms measuring or deletes every stored measurement.
void DoKhoangCachClick(Bien::Model &m, EditorHost &host, TFrmDim &dialog);

// "Sắp xếp lại tên" › "Nút" / "Thanh".
void NutClick(Bien::Model &m, EditorHost &host);
void ThanhClick(Bien::Model &m, EditorHost &host);

} // namespace zulpre
