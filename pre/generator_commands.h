#pragma once
// The main window's structure-generator commands ("Sơ đồ" › "Thư viện kết
// cấu") and the right click that brings a generator's dialog back while its
// operation stays armed.
class QWidget;

namespace Bien {
struct Model;
}

namespace zulpre {

class EditorHost;

// "Khung phẳng" (18), "Dầm liên tục" (27, which first empties the span
// list), "Dàn tam giác" (28), "Dàn hình thang" (29): arm the operation and
// show the generator's dialog.
void Khungphng1Click(Bien::Model &m, EditorHost &host, QWidget *parent = nullptr);
void Dmlintc1Click(Bien::Model &m, EditorHost &host, QWidget *parent = nullptr);
void Dntamgic1Click(Bien::Model &m, EditorHost &host, QWidget *parent = nullptr);
void Dnhnhthang1Click(Bien::Model &m, EditorHost &host, QWidget *parent = nullptr);

// 18, 27, 28 or 29.
bool IsGeneratorOperation(int op);
// The dialog of a generator operation, created for this showing, shown
// modally and freed. Nothing for another code.
void ShowGeneratorDialog(int op, Bien::Model &m, EditorHost &host, QWidget *parent = nullptr);

} // namespace zulpre
