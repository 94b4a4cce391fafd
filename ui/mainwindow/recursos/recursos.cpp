#include "ui/mainwindow/recursos/recursos.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QPainter>
#include <cstdlib>
#include <cstring>

#include "foundation/runtime/logfile.h"
#include "ui/controls/formsize.h"

TForm_Recursos* Form_Recursos = nullptr;

std::vector<std::unique_ptr<TElemsAux16>>& Recursos_CacheElementos() {
  static std::vector<std::unique_ptr<TElemsAux16>> cache;
  return cache;
}
std::vector<std::unique_ptr<TElemsAux16>>& Recursos_CacheComandas() {
  static std::vector<std::unique_ptr<TElemsAux16>> cache;
  return cache;
}
void Recursos_Caches_Clear() {
  Recursos_CacheElementos().clear();
  Recursos_CacheComandas().clear();
}

namespace {

std::string RecursosFolder(const char* sub) {
  std::string folder = TStringNomFitx::Ret_Path_Exe().c_str();
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder + "/" + sub;
}

std::string RecursosPath(const char* sub, const char* name) { return RecursosFolder(sub) + "/" + name; }

bool RecursosExists(const std::string& path) { return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile(); }

QImage RecursosRead(const std::string& path, std::string& error) {
  QImageReader reader(QString::fromStdString(path));
  QImage image = reader.read();
  if (image.isNull()) error = path + ": " + reader.errorString().toStdString();
  return image;
}

// Alpha that is all clear or all opaque carries no shape: the bottom-right
// pixel's colour becomes the transparent one instead.
QImage RecursosPrepare(const QImage& in) {
  QImage img = in.convertToFormat(QImage::Format_ARGB32);
  bool useful = false;
  if (in.hasAlphaChannel()) {
    const int first = qAlpha(img.pixel(0, 0));
    bool uniform = first == 0 || first == 255;
    for (int y = 0; uniform && y < img.height(); ++y)
      for (int x = 0; uniform && x < img.width(); ++x) uniform = qAlpha(img.pixel(x, y)) == first;
    useful = !uniform;
  }
  if (!useful) {
    const QRgb key = img.pixel(img.width() - 1, img.height() - 1) & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) row[x] = (row[x] & 0xFFFFFF) == key ? qRgba(0, 0, 0, 0) : (row[x] | 0xFF000000u);
    }
  }
  return img;
}

// The number after a six-character reference prefix; -1 when none follows.
int RecursosRefIndex(const char* text) {
  const char* digits = text + 6;
  if (*digits < '0' || *digits > '9') return -1;
  return std::atoi(digits);
}

}  // namespace

TForm_Recursos::TForm_Recursos(QWidget* owner) : QWidget(owner) {
  setWindowTitle(QStringLiteral("Form_Recursos"));
  PopupMenuTest = new QMenu(this);
  ReviewFormSizesDPI2x(this, true);
}

TForm_Recursos::~TForm_Recursos() {
  if (Form_Recursos == this) Form_Recursos = nullptr;
}

bool TForm_Recursos::Carga_Tira(TImageList* list, int size, const TStringNomFitx& file, TImageList* disabled,
                                bool doubleSize) {
  std::string error;
  QImage strip = RecursosRead(file.c_str(), error);
  if (strip.isNull()) {
    LogC(error.c_str(), eLogFile | eLogReport);
    return false;
  }
  if (strip.height() != list->Height || list->Height != size) {
    list->Width = size;
    list->Height = strip.height();
  }
  if (doubleSize) {
    strip = strip.scaled(strip.width() * 2, strip.height() * 2);
    list->Width *= 2;
    list->Height *= 2;
    size *= 2;
  }
  // The list ends with square cells of the final size.
  list->Width = size;
  list->Height = size;
  strip = strip.convertToFormat(QImage::Format_ARGB32);
  if (!list->SetStrip(strip)) return false;
  if (disabled) {
    for (int y = 0; y < strip.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(strip.scanLine(y));
      for (int x = 0; x < strip.width(); ++x) {
        const int grey = (qRed(row[x]) + qGreen(row[x]) + qBlue(row[x])) / 3;
        row[x] = qRgba(grey, grey, grey, qAlpha(row[x]) / 2);
      }
    }
    disabled->Width = list->Width;
    disabled->Height = list->Height;
    disabled->SetStrip(strip);
  }
  return true;
}

void TForm_Recursos::CargaComandas() {
  if (comandasCargadas_) return;
  comandasCargadas_ = true;
  iconSize_ = 24;
  Carga_Tira(&ImageListComandas, iconSize_, RecursosPath("symbols/skins", "buttons24.png").c_str(),
             &ImageListComandasDisabled, false);
}

void TForm_Recursos::CargaElementos16() {
  if (elementosCargados_) return;
  elementosCargados_ =
      Carga_Tira(&ImageListElementos, 20, RecursosPath("symbols/skins", "elements20.png").c_str(), nullptr, false);
  Carga_Tira(&CheckBoxImageList, 20, RecursosPath("symbols/internal", "tree_checks.png").c_str(), nullptr, false);
}

void TForm_Recursos::CargaImageCampos() {
  if (camposCargados_) return;
  camposCargados_ = true;
  Carga_Tira(&ImageListCampos24, 24, RecursosPath("symbols/skins", "buttonsCampos24.png").c_str(), nullptr, false);
  Carga_Tira(&ImageListCampos16_a, 16, RecursosPath("symbols/skins", "buttonsCampos16.png").c_str(), nullptr, false);
}

bool TForm_Recursos::Anyade_a_ImageList(TImageList* list, const TStringNomFitx& file) {
  std::string error;
  QImage image = RecursosRead(file.c_str(), error);
  if (image.isNull()) return false;
  image = image.convertToFormat(QImage::Format_ARGB32);
  if (image.width() != list->Width || image.height() != list->Height)
    image = image.scaled(list->Width, list->Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return list->Add(image);
}

int TForm_Recursos::BuscaImagen16(const TStringNomFitx& file) {
  auto& cache = Recursos_CacheElementos();
  for (const auto& e : cache)
    if (e->file == file) return e->index;
  const int index = ImageListElementos.Count();
  if (!Anyade_a_ImageList(&ImageListElementos, file)) return -1;
  cache.push_back(std::make_unique<TElemsAux16>(TElemsAux16{file, DString(), index}));
  return index;
}

bool TForm_Recursos::ExtractImage(TImageList* list, int index, QImage& out) {
  if (!list || index < 0 || index >= list->Count()) return false;
  out = list->Image(index);
  return !out.isNull();
}

bool TForm_Recursos::ExtractImage(TImageList* list, int index, const TStringNomFitx& file) {
  QImage image;
  if (!ExtractImage(list, index, image)) return false;
  return image.save(QString::fromUtf8(file.c_str()), "BMP");
}

int TForm_Recursos::BuscaImagen20(const TStringNomFitx& file, TStringNomFitx* near, const char* overlay) {
  if (!camposCargados_) return -1;
  const char* over = overlay ? overlay : "";
  const std::string key = QFileInfo(QString::fromUtf8(file.c_str())).fileName().toStdString();
  auto& cache = Recursos_CacheComandas();
  for (const auto& e : cache)
    if (std::strcmp(e->file.c_str(), key.c_str()) == 0 && std::strcmp(e->overlay.c_str(), over) == 0) return e->index;

  QImage main, top;
  bool fromList = false;
  const char* text = file.c_str();
  if (std::strncmp(text, ".elems", 6) == 0) {
    CargaElementos16();
    if (!ExtractImage(&ImageListElementos, RecursosRefIndex(text), main)) return 0;
    fromList = true;
  }
  if (std::strncmp(over, ".elems", 6) == 0) {
    CargaElementos16();
    if (!ExtractImage(&ImageListElementos, RecursosRefIndex(over), top)) return 0;
  }
  if (std::strncmp(text, ".campo", 6) == 0) {
    CargaImageCampos();
    if (!ExtractImage(&ImageListCampos24, RecursosRefIndex(text), main)) return 0;
    fromList = true;
  }
  if (std::strncmp(key.c_str(), ".icomm", 6) == 0) return std::atoi(key.c_str() + 6);

  if (!fromList) {
    std::string path = text;
    if (!RecursosExists(path)) {
      const std::string internal = RecursosPath("symbols/internal", key.c_str());
      if (RecursosExists(internal)) {
        path = internal;
      } else if (near) {
        const std::string beside =
            (QFileInfo(QString::fromUtf8(near->c_str())).absolutePath() + "/").toStdString() + key;
        if (RecursosExists(beside)) path = beside;
      }
    }
    std::string error;
    main = RecursosRead(path, error);
    if (main.isNull()) {
      LogC(("BuscaImagen20: error reading file " + path).c_str());
      return -1;
    }
  }
  if (main.sizeInBytes() > kMaxPictureBytes) return -1;

  main = RecursosPrepare(main);
  if (!top.isNull()) {
    top = RecursosPrepare(top);
    QImage both(main.size(), QImage::Format_ARGB32);
    both.fill(Qt::transparent);
    QPainter p(&both);
    p.drawImage(0, 0, main);
    p.drawImage(both.rect(), top);
    p.end();
    main = both;
  }
  const int s = iconSize_;
  if (main.width() != s || main.height() != s) {
    QImage square(s, s, QImage::Format_ARGB32);
    if (main.width() > s || main.height() > s) {
      square = main.scaled(s, s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
      square.fill(qRgba(255, 255, 255, 0));
      QPainter p(&square);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage((s - main.width()) / 2, (s - main.height()) / 2, main);
    }
    main = square;
  }
  const int index = ImageListComandas.Count();
  if (ImageListComandas.Width != s || ImageListComandas.Height != s || !ImageListComandas.Add(main)) return -1;
  cache.push_back(std::make_unique<TElemsAux16>(TElemsAux16{key.c_str(), over, index}));
  return index;
}
