#pragma once
// The never-shown form that holds the program's icon lists. Strips are read
// from the symbol folders under the program folder; single pictures are
// added on first look-up and found again through two caches that live as
// long as the program. Main thread only.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "platform/vcl/imagelist.h"

class QMenu;

struct TElemsAux16 {
  TStringNomFitx file;
  DString overlay;
  int index = -1;
};

class TForm_Recursos : public QWidget {
 public:
  explicit TForm_Recursos(QWidget* owner = nullptr);
  ~TForm_Recursos() override;

  TImageList ImageListComandas{24, 24};
  TImageList ImageListComandasDisabled{24, 24};
  TImageList ImageListElementos{20, 20};
  TImageList CheckBoxImageList{20, 20};
  TImageList ImageListCampos24{24, 24};
  TImageList ImageListCampos16_a{16, 16};
  TImageList ImageList32{32, 32};
  QMenu* PopupMenuTest = nullptr;

  void CargaComandas();
  void CargaElementos16();
  void CargaImageCampos();
  bool Carga_Tira(TImageList* list, int size, const TStringNomFitx& file, TImageList* disabled, bool doubleSize);

  // Index in ImageListElementos; -1 when the picture cannot be added.
  int BuscaImagen16(const TStringNomFitx& file);
  // Index in ImageListComandas of file with overlay drawn over it; -1 when
  // it cannot be had, 0 for an element or field reference out of range.
  int BuscaImagen20(const TStringNomFitx& file, TStringNomFitx* near, const char* overlay);
  static bool Anyade_a_ImageList(TImageList* list, const TStringNomFitx& file);
  static bool ExtractImage(TImageList* list, int index, QImage& out);
  // Also writes the image as a BMP file.
  static bool ExtractImage(TImageList* list, int index, const TStringNomFitx& file);

  TImageList* GetImageListComandasDpi() { return &ImageListComandas; }
  static TImageList* CreaImageList2x(TImageList* list) { return list; }

  int IconSize() const { return iconSize_; }
  bool CamposCargados() const { return camposCargados_; }
  bool ElementosCargados() const { return elementosCargados_; }
  bool ComandasCargadas() const { return comandasCargadas_; }

  // Pictures whose pixel data exceed this are refused as icons.
  static constexpr long long kMaxPictureBytes = 1000000;

 private:
  bool camposCargados_ = false;
  bool elementosCargados_ = false;
  bool comandasCargadas_ = false;
  int iconSize_ = 20;
};

// The program's single instance; null outside its life.
extern TForm_Recursos* Form_Recursos;

// The two look-up caches, made at start and freed at the end; entries are
// only added. Resources_Caches_Clear frees them (tests, shut-down).
std::vector<std::unique_ptr<TElemsAux16>>& Recursos_CacheElementos();
std::vector<std::unique_ptr<TElemsAux16>>& Recursos_CacheComandas();
void Recursos_Caches_Clear();
