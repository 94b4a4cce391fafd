// The property editor's drop-down lists: colours, map scales, line and fill
// styles, icons, yes/no, generic values and take-off sites; how they are
// built, drawn, moved through with the keys and written back.

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVariant>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "controller/core/visor.h"
#include "foundation/bitmaps/colourtext.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/linestyles.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/maths/units.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/system/messagebox.h"
#include "model/config/config.h"
#include "model/fields/categorias/categoriatrack.h"
#include "model/tree/cachebmp.h"
#include "model/tree/elementogps.h"
#include "model/tree/elemsio.h"
#include "model/tree/escalasnorm.h"
#include "platform/gdi/gdi.h"
#include "ui/controls/pintautil.h"
#include "ui/properties/propertyeditor.h"

namespace {

// Field numbers with a list of their own.
constexpr TEnumCampo kLCampoTransparente = 709;
constexpr TEnumCampo kLCampoNingunColor1 = 2303;
constexpr TEnumCampo kLCampoNingunColor2 = 2304;
constexpr TEnumCampo kLCampoSinColor = 827;
constexpr TEnumCampo kLCampoDespegue = 102;
constexpr TEnumCampo kLCampoIconosPuntTrack = 331;
constexpr TEnumCampo kLCampoIconosPointer = 903;
constexpr TEnumCampo kLCampoIconosTrack = 149;
constexpr TEnumCampo kLCampoActividad = 403;
constexpr TEnumCampo kLCampoSimbolo1 = 703;
constexpr TEnumCampo kLCampoSimbolo2 = 2319;

constexpr int kLMagColor = 14;
constexpr int kLMagEscala = 13;
constexpr int kLMagRelleno = 38;
constexpr int kLMagLinea = 39;

constexpr int kLVK_RETURN = 0x0D;
constexpr int kLVK_UP = 0x26;
constexpr int kLVK_DOWN = 0x28;

// The Windows system colours offered after the predefined ones.
constexpr int kLColoresSistema[] = {15, 5, 8, 13, 14, 7, 4};

const DString& TextoTransparente() { return IdiomaDefGPS.secVeduzIZU[54]; }
const DString& TextoNinguno() { return IdiomaDefGPS.secMapas[164]; }
const DString& TextoSinColor() { return IdiomaDefGPS.secVeduzIZU[163]; }
const DString& TextoOtroColor() { return IdiomaDefGPS.secVeduzIZU[119]; }
const DString& TextoBrowse() { return IdiomaDefGPS.secMenu[876]; }
const DString& TextoSinIcono() { return IdiomaDefGPS.secBalizas[26]; }

bool EsCampoSimbolo(TEnumCampo f) { return f == kLCampoSimbolo1 || f == kLCampoSimbolo2; }

QString QStr(const char* s) { return QString::fromUtf8(s); }
DString DStr(const QString& s) { return DString(s.toUtf8().constData()); }

// A colour number as the lists write it: decimal, read with its sign
// (system colour tags are negative as 32-bit integers).
int ColorDeTexto(const char* text) { return static_cast<int>(std::strtoll(text, nullptr, 10)); }

// The file name without extension, in upper case: what icon names are
// matched and searched by.
DString NombreClave(const DString& text) {
  DString nombre = TStringNomFitx(text).nom_fitx_sinext();
  nombre.A_Mayusculas();
  return nombre;
}

// Draws the item through the editor's own painting, into a bitmap that is
// then copied onto the list: the lists share one drawing path with the
// table, whatever Qt style draws the rest of the combo box.
class TDelegadoCombo : public QStyledItemDelegate {
 public:
  TDelegadoCombo(TPropertyEditorQOR& editor, int altura, QObject* parent)
      : QStyledItemDelegate(parent), editor_(editor), altura_(altura) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    if (r.width() <= 0 || r.height() <= 0) return;
    TDibIGrasterizable dib;
    if (!dib.Crea(TRectIG(0, 0, r.width(), r.height()))) return;
    IDC dc;
    dc.BeginPaint(dib);
    int state = 0;
    if (option.state & QStyle::State_Selected) state |= 1;
    if (option.state & QStyle::State_MouseOver) state |= 2;
    editor_.ComboDrawItemV(dc, index.row(), TRectIG(0, 0, r.width(), r.height()), state);
    dc.EndPaint();
    QImage imagen(r.width(), r.height(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
      auto* linea = reinterpret_cast<QRgb*>(imagen.scanLine(y));
      for (int x = 0; x < r.width(); ++x) {
        const TColorIG c = dib.GetPixel(x, y);
        linea[x] = qRgb(c.Red(), c.Green(), c.Blue());
      }
    }
    painter->drawImage(r.topLeft(), imagen);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(altura_);
    return s;
  }

 private:
  TPropertyEditorQOR& editor_;
  int altura_;
};

// Routes the combo box's keys to the editor's list keys and its loss of
// focus to the end of the edit. Losing the focus to the combo box's own
// drop-down is not an exit.
class TFiltroCombo : public QObject {
 public:
  TFiltroCombo(TPropertyEditorQOR& editor, QObject* parent) : QObject(parent), editor_(editor) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(event);
      const int vk = VkDeTecla(k->key());
      if (vk == 0) return false;
      int shift = 0;
      if (k->modifiers() & Qt::ShiftModifier) shift |= 1;
      if (k->modifiers() & Qt::AltModifier) shift |= 2;
      if (k->modifiers() & Qt::ControlModifier) shift |= 4;
      return editor_.ComboBoxKeyDown(vk, shift);
    }
    if (event->type() == QEvent::FocusOut) {
      QComboBox* combo = editor_.combo;
      // Only the editor's current, shown combo box ends the edit: not one
      // being replaced or destroyed, nor a hand-over of the focus inside it.
      if (!combo || (watched != combo && watched != combo->lineEdit()) || !combo->isVisible()) return false;
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
      QWidget* nuevo = QApplication::focusWidget();
      if (nuevo && (nuevo == combo || combo->isAncestorOf(nuevo))) return false;
      editor_.MemoExit();
    }
    return false;
  }

  // The virtual-key code of the keys the lists answer; 0 for the others.
  static int VkDeTecla(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return kLVK_RETURN;
    if (key == Qt::Key_Up) return kLVK_UP;
    if (key == Qt::Key_Down) return kLVK_DOWN;
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return key;
    return 0;
  }

 private:
  TPropertyEditorQOR& editor_;
};

}  // namespace

TPropertyEditorListasHooks& PropertyEditorListasHooks() {
  static TPropertyEditorListasHooks hooks;
  return hooks;
}

uintptr_t TPropertyEditorQOR::ObjetoDeNumero(double number) {
  const float f = static_cast<float>(number);
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

float TPropertyEditorQOR::NumeroDeObjeto(uintptr_t object) {
  const uint32_t bits = static_cast<uint32_t>(object);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// ---- The combo box ----

void TPropertyEditorQOR::CreaCombo(QWidget* parent, TRectIG& rect, bool editable, bool ownerDrawn) {
  if (combo) {
    // Forgotten before it goes, so that its focus loss ends nothing.
    QComboBox* viejo = combo;
    combo = nullptr;
    viejo->blockSignals(true);
    delete viejo;
  }
  if (ownerDrawn && rect.Height() < 32) rect.bottom = rect.top + 32;
  combo = new QComboBox(parent);
  combo->setEditable(editable);
  const int altura = rect.Height() - 4 > 1 ? rect.Height() - 4 : 1;
  if (ownerDrawn && !editable) combo->setItemDelegate(new TDelegadoCombo(*this, altura, combo));
  auto* filtro = new TFiltroCombo(*this, combo);
  combo->installEventFilter(filtro);
  if (combo->lineEdit()) combo->lineEdit()->installEventFilter(filtro);
  combo->setFont(QFont());
  combo->setMaxVisibleItems(10);
  combo->setInsertPolicy(QComboBox::NoInsert);
  PosicionaControl(combo, rect);
  combo->setVisible(true);
  QObject::connect(combo, &QComboBox::activated, [this](int) { ComboChange(); });
  // The list drops down once the current message is handled; the guard
  // keeps a combo box deleted in between from being touched.
  auto* guarda = new QPointer<QComboBox>(combo);
  const TNotifyClosure abre{[](void* object, void*) {
                              auto* p = static_cast<QPointer<QComboBox>*>(object);
                              if (!p->isNull() && (*p)->isVisible()) (*p)->showPopup();
                              delete p;
                            },
                            guarda};
  if (!PostExecuteG(abre, nullptr)) delete guarda;
}

void TPropertyEditorQOR::Combo_Clear() {
  if (!combo) return;
  const QSignalBlocker bloqueo(combo);
  combo->clear();
}

int TPropertyEditorQOR::Combo_AddObject(const DString& text, uintptr_t object) {
  if (!combo) return -1;
  // Qt selects the first item added to an empty list; a list here has no
  // selection until one is made, so that nothing is written unasked.
  const QSignalBlocker bloqueo(combo);
  const int antes = combo->currentIndex();
  combo->addItem(QStr(text.c_str()), QVariant::fromValue<qulonglong>(object));
  if (antes < 0) combo->setCurrentIndex(-1);
  return combo->count() - 1;
}

void TPropertyEditorQOR::Combo_SetSelection(int index) {
  selectedIndex = index;
  if (combo) {
    const QSignalBlocker bloqueo(combo);
    combo->setCurrentIndex(index);
  }
}

void TPropertyEditorQOR::Combo_Activate() {
  if (!combo) return;
  combo->setVisible(true);
  combo->setFocus(Qt::OtherFocusReason);
}

void TPropertyEditorQOR::ShowComboPupup() {
  if (combo && combo->isVisible()) combo->showPopup();
}

void TPropertyEditorQOR::ComboChange() { LeeCombo(false); }

// ---- Building the lists ----

void TPropertyEditorQOR::Rellena_Combo_Valores(const TValCampo& current) {
  Combo_Clear();
  tipoValoresLista = 0;
  int elegido = -1;
  for (int i = 0; i < listaValores.Numero(); ++i) {
    const TValCampo& v = listaValores[i];
    tipoValoresLista = v.kind;
    if (v.kind == TValCampo::kPointer) {
      Combo_AddObject(v.text, reinterpret_cast<uintptr_t>(v.pointer));
      if (v.pointer == current.pointer) elegido = i;
    } else {
      Combo_AddObject(v.text, ObjetoDeNumero(v.number));
      if (elegido < 0 && std::fabs(v.number - current.number) < 1e-6) elegido = i;
    }
  }
  for (int i = 0; elegido < 0 && i < listaValores.Numero(); ++i)
    if (listaValores[i].text == current.text) elegido = i;
  if (elegido >= 0) Combo_SetSelection(elegido);
  Combo_Activate();
}

void TPropertyEditorQOR::Rellena_Combo_SiNo(const TValCampo& current) {
  listaValores.Vacia();
  DString no = IdiomaDefGPS.secWindows.TextoNo();
  DString si = IdiomaDefGPS.secWindows.TextoSi();
  no.Elimina_Umpersand();
  si.Elimina_Umpersand();
  listaValores.Anyade(new TValCampo(0.0, no.c_str(), nullptr));
  listaValores.Anyade(new TValCampo(1.0, si.c_str(), nullptr));
  Rellena_Combo_Valores(current);
}

int TPropertyEditorQOR::Anyade_Color(int number, bool select, const char* name) {
  DString texto("^");
  texto << number;
  if (name && *name) texto << "|" << name;
  const int i = Combo_AddObject(texto, ObjetoDeNumero(number));
  if (select) Combo_SetSelection(i);
  return i;
}

int TPropertyEditorQOR::Anyade_Color_Sistema(int index) {
  TColorIG c;
  c.LeeColorSistemaWin(index);
  DString nombre;
  c.GetColorName(nombre);
  return Anyade_Color(static_cast<int>(c.valor), false, nombre.c_str());
}

void TPropertyEditorQOR::Rellena_Combo_Colores(const DString& text, TEnumCampo field) {
  Combo_Clear();
  bool elegido = false;
  const DString* entrada = nullptr;
  if (field == kLCampoTransparente)
    entrada = &TextoTransparente();
  else if (field == kLCampoNingunColor1 || field == kLCampoNingunColor2)
    entrada = &TextoNinguno();
  else if (field == kLCampoSinColor)
    entrada = &TextoSinColor();
  if (entrada) {
    const int i = Combo_AddObject(*entrada, 0);
    if (text == *entrada) {
      Combo_SetSelection(i);
      elegido = true;
    }
  }
  const int actual = ColorDeTexto(text.c_str());
  bool predefinido = false;
  for (int i = 0; i < num_colores_predeterminados; ++i)
    if (static_cast<int>(predeterminados[i].valor) == actual) predefinido = true;
  if (!predefinido && !elegido) {
    Anyade_Color(actual, true);
    elegido = true;
  }
  for (int i = 0; i < num_colores_predeterminados; ++i) {
    const int c = static_cast<int>(predeterminados[i].valor);
    const bool este = !elegido && c == actual;
    Anyade_Color(c, este);
    elegido = elegido || este;
  }
  Combo_AddObject(TextoOtroColor(), 0);
  for (int indice : kLColoresSistema) Anyade_Color_Sistema(indice);
  Combo_Activate();
}

void TPropertyEditorQOR::Rellena_Combo_Zooms(double number, TEnumCampo field) {
  int elegido = 0;
  IDCcoord* vista = PropertyEditorHooks().vista ? PropertyEditorHooks().vista(controller) : nullptr;
  Crea_Lista_Escalas_Norm(vista, listaValores, elegido, number, field == 833);
  Combo_Clear();
  tipoValoresLista = 0;
  for (int i = 0; i < listaValores.Numero(); ++i)
    Combo_AddObject(listaValores[i].text, ObjetoDeNumero(listaValores[i].number));
  Combo_SetSelection(elegido);
  Combo_Activate();
}

void TPropertyEditorQOR::Anyade_Entrada_Browse() {
  textoBrowse = TextoBrowse().c_str();
  listaValores.Anyade(new TValCampo(-1.0, textoBrowse, nullptr));
}

void TPropertyEditorQOR::Rellena_Combo_Tipo_Lineas(const TValCampo& current, bool dashes, bool browse) {
  listaValores.Vacia();
  if (PropertyEditorListasHooks().listaPenStyles) PropertyEditorListasHooks().listaPenStyles(listaValores, dashes);
  if (browse) Anyade_Entrada_Browse();
  Rellena_Combo_Valores(current);
}

void TPropertyEditorQOR::Rellena_Combo_Relleno(const TValCampo& current, bool none, bool browse) {
  listaValores.Vacia();
  if (none) listaValores.Anyade(new TValCampo(-1.0, TextoNinguno().c_str(), nullptr));
  VectorS<DString> texturas(16, 16);
  RetornaStringTexturas(texturas);
  for (int i = 0; i < texturas.Numero(); ++i) listaValores.Anyade(new TValCampo(i, texturas[i].c_str(), nullptr));
  if (browse) Anyade_Entrada_Browse();
  Rellena_Combo_Valores(current);
}

void TPropertyEditorQOR::Rellena_Combo_Iconos(const DString& text, int cellHeight) {
  const TPropertyEditorListasHooks& hooks = PropertyEditorListasHooks();
  VectorP<TValCampo> lista(100, 100, true);
  bool generica = false;
  if (campo == kLCampoIconosPuntTrack) {
    if (hooks.iconosPuntTracks) hooks.iconosPuntTracks(lista);
  } else if (campo == kLCampoIconosPointer) {
    if (hooks.iconosPointers) hooks.iconosPointers(lista);
  } else if (campo == kLCampoIconosTrack) {
    if (hooks.iconosTracks) hooks.iconosTracks(lista);
  } else {
    generica = true;
    IDCcoord* vista = PropertyEditorHooks().vista ? PropertyEditorHooks().vista(controller) : nullptr;
    if (!elemento || !elemento->Get_Lista_Campo(vista, campo, lista) || lista.Numero() == 0) {
      lista.Vacia();
      TStringNomFitx fuente = elemento ? elemento->GetPathIcons() : TStringNomFitx();
      if (TStringNomFitx(fuente).extension() && DString(fuente.extension()).Strcmpi("zip") == 0 &&
          !fuente.Path_Absoluto()) {
        DString carpeta;
        if (GetDirExe_Win32(carpeta)) {
          TStringNomFitx ruta(carpeta);
          ruta << "symbols" << fuente.c_str();
          fuente = ruta;
        }
      }
      if (!fuente.IsEmpty()) {
        if (hooks.iconosFuente) hooks.iconosFuente(fuente.c_str(), lista);
      } else if (hooks.iconosWpts) {
        hooks.iconosWpts(lista);
      }
    }
    if (lista.Numero() > 0 && lista[0].text != TextoSinIcono())
      lista.Anyade(new TValCampo(0.0, TextoSinIcono().c_str(), nullptr), 0);
  }
  textoBrowse = TextoBrowse().c_str();
  lista.Anyade(new TValCampo(-1.0, textoBrowse, nullptr));

  const DString buscado = NombreClave(text);
  Combo_Clear();
  tipoValoresLista = 0;
  if (combo) {
    combo->setMaxVisibleItems(25);
    combo->view()->setMinimumHeight(0);
  }
  (void)cellHeight;  // the items take the cell's height through the delegate

  // Lists whose numbers do not tell the icons apart carry their positions.
  bool porPosicion = false;
  if (generica) {
    double anterior = -1.0;
    for (int i = 0; i < lista.Numero() && !porPosicion; ++i) {
      if (std::fabs(lista[i].number - anterior) < 0.0001) porPosicion = true;
      anterior = lista[i].number;
    }
  }
  int elegido = -1;
  for (int i = 0; i < lista.Numero(); ++i) {
    const double numero = porPosicion ? i : lista[i].number;
    Combo_AddObject(lista[i].text, ObjetoDeNumero(numero));
    if (elegido < 0 && NombreClave(lista[i].text) == buscado) elegido = i;
  }
  if (elegido >= 0) Combo_SetSelection(elegido);
  Combo_Activate();
}

void TPropertyEditorQOR::Rellena_Combo_Despegues(const DString& text) {
  Combo_Clear();
  VectorS<DString> textos(16, 16);
  if (PropertyEditorListasHooks().despegues) PropertyEditorListasHooks().despegues(elemento, textos);
  for (int i = 0; i < textos.Numero(); ++i) Combo_AddObject(textos[i], 0);
  if (combo) combo->setEditText(QStr(text.c_str()));
  Combo_Activate();
}

// ---- Reading the choice ----

bool TPropertyEditorQOR::LeeCombo(bool commit) {
  if (!combo) return false;
  int indice = combo->currentIndex();
  // Typing over a chosen item leaves it current in Qt; the typed text is
  // what the user meant.
  if (combo->isEditable() && indice >= 0 && combo->currentText() != combo->itemText(indice)) indice = -1;
  if (indice < 0) {
    if (combo->isEditable() && commit) Lee_Edit_Combo();
    return false;
  }
  const DString texto = DStr(combo->itemText(indice));
  const uintptr_t objeto = combo->itemData(indice).toULongLong();

  if (magnitud == kLMagColor) {
    TValCampo v;
    if (texto.StartsWith("^")) {
      const int barra = texto.strchr('|');
      const DString numero = barra > 0 ? texto.SubString(1, barra) : texto.SubString(1);
      int color = ColorDeTexto(numero.c_str());
      if (color == -1) color = 0;
      v.SetDouble(color);
      DString t;
      t << color;
      v.text = t;
    } else if (texto == TextoTransparente() || texto == TextoNinguno()) {
      v.SetDouble(0);
      v.text = texto;
    } else if (texto == TextoSinColor()) {
      v.SetDouble(-1);
      v.text = texto;
    } else {
      combo->setVisible(false);
      Muestra_Dlg_Color();
      return false;
    }
    selectedIndex = indice;
    Modifica_Campo_Global2(v, true);
    return false;
  }

  TValCampo v;
  v.text = texto;
  if (tipoValoresLista == TValCampo::kPointer) {
    v.pointer = reinterpret_cast<void*>(objeto);
    v.kind = TValCampo::kPointer;
  }
  if (textoBrowse && texto == textoBrowse) {
    // Never write the entry's own caption as a value.
    if (!combo->isVisible()) return false;
    TStringNomFitx ruta;
    const auto& abrir = PropertyEditorListasHooks().nombreArchivoRaster;
    if (!abrir || !abrir(ruta, textoBrowse)) {
      Combo_SetSelection(selectedIndex);
      return true;
    }
    v.text = ruta;
    v.number = -2;
    combo->setVisible(false);
  } else if (tipoValoresLista != TValCampo::kPointer) {
    v.number = NumeroDeObjeto(objeto);
  }
  if (EsCampoSimbolo(campo) && texto.StartsWith("-")) return false;
  selectedIndex = indice;
  v.unit = Unidades.Unidad_Internacional(static_cast<TEnumTipoMagnitudes>(magnitud));
  Modifica_Campo_Global2(v, true);
  if (EsCampoSimbolo(campo) && !v.text.IsEmpty() && v.text != TextoSinIcono() && texto != textoBrowse && Config)
    Config->Recent_Symbols.Nuevo_Archivo(v.text, true);
  return false;
}

void TPropertyEditorQOR::Lee_Edit_Combo() {
  if (!combo) return;
  TValCampo v;
  v.text = DStr(combo->currentText());
  Modifica_Campo_Global2(v, true);
  const TPropertyEditorListasHooks& hooks = PropertyEditorListasHooks();
  if (campo != kLCampoDespegue || v.text.IsEmpty() || !elemento || !hooks.despegueConocido || !hooks.despegueAnyade)
    return;
  // The hook answers true also when the track has no valid position: then
  // there is nothing to add the site at.
  if (hooks.despegueConocido(elemento, v.text.c_str())) return;
  const DString pregunta = TextoConNombre(IdiomaDefGPS.secVuelos[163].c_str(), v.text.c_str());
  if (Application_MessageBox(pregunta.c_str(), IdiomaDefGPS.secVeduzIZU[1].c_str(), messagebox::kYesNo) ==
      messagebox::kYes)
    hooks.despegueAnyade(elemento, v.text.c_str());
}

void TPropertyEditorQOR::Muestra_Dlg_Color() {
  if (!elemento) return;
  TValCampo actual;
  elemento->Retorna_Val_Campo_Global1(campo, actual, false, false);
  TColorIG color(static_cast<uint32_t>(ColorDeTexto(actual.text.c_str())));
  VectorS<DString> custom(16, 16);
  ExportaCustomColors_Dialog(custom);
  bool aceptado;
  if (PropertyEditorListasHooks().dlgColor) {
    aceptado = PropertyEditorListasHooks().dlgColor(color, custom);
  } else {
    if (!colorDialog) colorDialog = new QColorDialog();
    for (int i = 0; i < custom.Numero() && i < QColorDialog::customCount(); ++i) {
      const DString& linea = custom[i];
      TColorIG c(static_cast<uint32_t>(linea.strlen() > 7 ? DString(linea.c_str() + 7).ahextoi() : 0));
      QColorDialog::setCustomColor(i, QColor(c.Red(), c.Green(), c.Blue()));
    }
    colorDialog->setCurrentColor(QColor(color.Red(), color.Green(), color.Blue()));
    aceptado = colorDialog->exec() == QDialog::Accepted;
    if (aceptado) {
      const QColor q = colorDialog->currentColor();
      color = TColorIG(q.red(), q.green(), q.blue());
      for (int i = 0; i < custom.Numero() && i < QColorDialog::customCount(); ++i) {
        const QColor k = QColorDialog::customColor(i);
        DString linea = custom[i].SubString(0, 7);
        linea << As0xStr(TColorIG(k.red(), k.green(), k.blue()), "", false).c_str();
        custom[i] = linea;
      }
    }
  }
  if (!aceptado) return;
  int numero = static_cast<int>(color.valor);
  if (numero == -1) numero = 0;
  TValCampo v;
  v.SetDouble(numero);
  DString t;
  t << numero;
  v.text = t;
  Modifica_Campo_Global2(v, true);
  ImportaCustomColors_Dialog(custom);
  DString basicos;
  Guarda_Prederminados(basicos);
  if (Config) Config->Basic__Colors = basicos;
}

// ---- Keys ----

bool TPropertyEditorQOR::ComboBoxKeyDown(int key, int /*shift*/) {
  if (!combo) return false;
  const int actual = combo->currentIndex();
  if (key == kLVK_RETURN) {
    ComboChange();
    MemoExit();
    return true;
  }
  if (key == kLVK_UP) {
    if (actual >= 1) combo->setCurrentIndex(actual - 1);
    return true;
  }
  if (key == kLVK_DOWN) {
    if (actual < combo->count() - 1) combo->setCurrentIndex(actual + 1);
    return true;
  }
  // An editable list takes letters as typing: a site not in the list must
  // be enterable.
  if (combo->isEditable()) return false;
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) return false;
  auto empieza = [&](int i) {
    const DString nombre = NombreClave(DStr(combo->itemText(i)));
    return nombre.strlen() > 0 && nombre[0] == static_cast<char>(key);
  };
  // After the current item, then again from the second: the first item is
  // the list's "none" entry, never a search result.
  for (int i = actual + 1; i < combo->count(); ++i)
    if (empieza(i)) {
      combo->setCurrentIndex(i);
      return true;
    }
  for (int i = 1; i < combo->count(); ++i)
    if (empieza(i)) {
      combo->setCurrentIndex(i);
      return true;
    }
  return false;
}

// ---- Drawing ----

void TPropertyEditorQOR::ComboDrawItemV(IDC& dc, int index, const TRectIG& rect, int state) {
  if (!combo || index < 0 || index >= combo->count()) return;
  ComboDrawItem(dc, rect, index, state, DStr(combo->itemText(index)), combo->itemData(index).toULongLong());
}

void TPropertyEditorQOR::ComboDrawItem(IDC& dc, const TRectIG& rect, int index, int flags, const DString& text,
                                       uintptr_t object) {
  TColorIG fondo, tinta;
  if (flags & 1) {
    fondo = TColoresIG::F_clHighlight();
    tinta = TColoresIG::F_clHighlightText();
  } else {
    fondo = TColorIG(255, 255, 255);
    tinta = TColorIG(0, 0, 0);
    if (flags & 2) fondo = TColorIG(153, 153, 153);
  }
  RellenaRectIG(dc, rect, fondo);
  dc.SetFont(fontLista, 0);
  dc.SetBkMode(platform::gdi::OPAQUE);
  dc.SetBkColor(fondo);
  dc.SetTextColor(tinta);
  const float escala = dc.screenScale > 0 ? dc.screenScale : 1.0f;

  if (magnitud == kLMagColor) {
    TRectIG dentro(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    if (text.StartsWith("^")) {
      const int barra = text.strchr('|');
      TColorIG c(static_cast<uint32_t>(ColorDeTexto((barra > 0 ? text.SubString(1, barra) : text.SubString(1)).c_str())));
      c.DescodificaColorSistema();
      RellenaRectIG(dc, dentro, c);
      if (barra > 0) {
        DString nombre = text.SubString(barra + 1);
        dc.SetBkMode(platform::gdi::TRANSPARENT);
        dc.SetTextColor(c.OppositeBW(-1));
        dc.DrawTextA(nombre, dentro, platform::gdi::DT_LEFT | platform::gdi::DT_TOP);
      }
    } else {
      dc.DrawTextA(text, dentro, platform::gdi::DT_LEFT | platform::gdi::DT_TOP);
    }
    return;
  }
  const double numero = NumeroDeObjeto(object);
  if (magnitud == kLMagRelleno) {
    Pinta_Relleno(dc, rect, text, std::lround(numero), fondo, tinta);
    return;
  }
  if (magnitud == kLMagLinea) {
    Pinta_Tipo_Linea(dc, rect, index, text, numero, fondo, tinta);
    return;
  }

  int x = rect.left + int(10 * escala);
  DString mostrado = text;
  TDibIG* imagen = nullptr;
  TRectIG fuente(0, 0, 0, 0);
  if (campo == kLCampoActividad) {
    imagen = TCategoriaTrack::GetIconActivity(static_cast<int>(std::lround(numero)), fuente);
  } else if (text != TextoSinIcono() && magnitud != kLMagEscala && PropertyEditorListasHooks().cargaDibSearching) {
    imagen = PropertyEditorListasHooks().cargaDibSearching(text.c_str());
  }
  if (imagen && imagen->Width() > 0 && imagen->Height() > 0) {
    if (fuente.Width() <= 0 || fuente.Height() <= 0) fuente = TRectIG(0, 0, imagen->Width(), imagen->Height());
    const int alto = rect.Height();
    const double ratio = double(alto) / fuente.Height();
    TRectIG destino;
    if (ratio < 1.0 || ratio > 1.5)
      destino = TRectIG(rect.left, rect.top, rect.left + int(fuente.Width() * ratio), rect.top + alto);
    else
      destino = TRectIG(rect.left + 1, rect.top + 1, rect.left + 1 + fuente.Width(), rect.top + 1 + fuente.Height());
    dc.StretchDIBits(destino, fuente, *imagen, platform::gdi::SRCCOPY);
    x = destino.right + int(5 * escala);
    mostrado = TStringNomFitx(text).nom_fitx_sinext();
  }
  dc.TextOutA(x, rect.top + int(2 * escala), mostrado.c_str());
}

void TPropertyEditorQOR::Pinta_Relleno(IDC& dc, const TRectIG& rect, const DString& text, double number,
                                       TColorIG back, TColorIG fore) {
  if (!elemento) return;
  TValCampo v(std::round(number), text.c_str(), nullptr);
  elemento->PintaPropiedad(dc, rect, back, fore, campo, &v, true);
}

void TPropertyEditorQOR::Pinta_Tipo_Linea(IDC& dc, const TRectIG& rect, int index, const DString& text,
                                          double number, TColorIG back, TColorIG fore) {
  if (!elemento || rect.Height() < 8) return;
  TValCampo v(std::round(number), text.c_str(), nullptr);
  if (index >= 0 && index < listaValores.Numero()) v.icon = listaValores[index].icon;
  elemento->PintaPropiedad(dc, rect, back, fore, campo, &v, true);
}
