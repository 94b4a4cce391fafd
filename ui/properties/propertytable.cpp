#include "ui/properties/propertytable.h"

DString TPropertyItemQOR::GetValue() const { return valor; }
bool TPropertyItemQOR::IsEditable() const { return editable && check == 0 && child == nullptr; }
int TPropertyItemQOR::CalcHeight() const { return DefaultItemHeight(); }
int TPropertyItemQOR::CalcHeightMin() const { return DefaultItemHeight(); }
EZonasPropertyItem TPropertyItemQOR::PuntoInterior(const TPointIG&) const { return zpiNinguna; }

TPropertyTableQOR::TPropertyTableQOR() { items.reserve(100); }
TPropertyTableQOR::~TPropertyTableQOR() = default;
void TPropertyTableQOR::Clear() { items.clear(); }
void TPropertyTableQOR::Actu_Fuentes_Skin() {}
TPropertyItemQOR* TPropertyTableQOR::AddItem(int level) {
  items.push_back(std::make_unique<TPropertyItemQOR>());
  items.back()->level = level;
  return items.back().get();
}
void TPropertyTableQOR::Done() {}
void TPropertyTableQOR::Paint(IDC&) {}
void TPropertyTableQOR::PaintBackground(IDC&) {}
void TPropertyTableQOR::Resize(const TRectIG&) {}
bool TPropertyTableQOR::MouseDown(const TPointIG&) { return false; }
bool TPropertyTableQOR::MouseMove(const TPointIG&, int, int& cursor) { cursor = 0; return false; }
TPropertyItemQOR* TPropertyTableQOR::MouseUp(const TPointIG&, int& field, int& action, int& groupField,
                                              int& groupDirection, bool& repaint) {
  field = -1; action = 0; groupField = 0; groupDirection = 0; repaint = false;
  return nullptr;
}
bool TPropertyTableQOR::MouseLeave() { return false; }
bool TPropertyTableQOR::MouseWheel(int) { return false; }
bool TPropertyTableQOR::KeyArrow(int) { return false; }
bool TPropertyTableQOR::DoShowHint(DString&) { return false; }
bool TPropertyTableQOR::GetSelectedEx(int&, TRectIG&, void**) { return false; }
int TPropertyTableQOR::GetSelected() const { return -1; }
DString TPropertyTableQOR::GetSelValue() const { return DString(); }
bool TPropertyTableQOR::IsSelectEditable() const { return false; }
bool TPropertyTableQOR::IsSelectButton() const { return false; }
bool TPropertyTableQOR::SetSelected(int) { return false; }
bool TPropertyTableQOR::Item_Visible(const TPropertyItemQOR*) const { return true; }
TPropertyItemQOR* TPropertyTableQOR::BuscaItemXY(const TPointIG&, EZonasPropertyItem& zone) {
  zone = zpiNinguna;
  return nullptr;
}
TColorIG TPropertyTableQOR::Color_Background() const { return TColorIG(0xFFFFFFu); }
