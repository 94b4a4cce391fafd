#include "ui/controls/richedit.h"

#include <cstdlib>
#include <cstring>

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QUrl>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/report.h"
#include "foundation/text/markup/richtext.h"
#include "foundation/text/stringerr.h"

namespace {

constexpr int kWarningImagen = 70002;
constexpr int kTextoTamanyo = 1264;  // section "Menu": width, height, largest width, largest height

std::string RutaImagen(const std::string& file, const char* folder) {
  const std::string name = SafePictureName(DString(file.c_str())).c_str();
  if (!folder || !*folder) return name;
  std::string path = folder;
  if (path.back() != '/') path += '/';
  return path + name;
}

void MensajeTamanyo(TStringErr& err, int width, int height) {
  const TIdiomaMenu& menu = IdiomaDefGPS.secMenu;
  DString text;
  if (menu.Existe(kTextoTamanyo) && menu[kTextoTamanyo].Contains("%d"))
    text.Dsprintf(menu[kTextoTamanyo].c_str(), width, height, kRichEditMaxImagen, kRichEditMaxImagen);
  else
    text.Dsprintf("The picture is %d x %d pixels; pictures up to %d x %d pixels can be embedded", width, height,
                  kRichEditMaxImagen, kRichEditMaxImagen);
  err = text;
}

QTextCharFormat FormatoDe(const TRichTextStyle& s) {
  QTextCharFormat f;
  f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(s.italic);
  f.setFontUnderline(s.underline);
  if (s.colour >= 0) f.setForeground(QColor(QRgb(s.colour)));
  if (s.background >= 0) f.setBackground(QColor(QRgb(s.background)));
  return f;
}

TRichTextStyle EstiloDe(const QTextCharFormat& f) {
  TRichTextStyle s;
  s.bold = f.fontWeight() > QFont::Normal;
  s.italic = f.fontItalic();
  s.underline = f.fontUnderline();
  if (f.hasProperty(QTextFormat::ForegroundBrush)) s.colour = int32_t(f.foreground().color().rgb() & 0xFFFFFFu);
  if (f.hasProperty(QTextFormat::BackgroundBrush)) s.background = int32_t(f.background().color().rgb() & 0xFFFFFFu);
  return s;
}

// Adds the picture of spec to the document's resources and inserts it at
// cursor; logs and skips one that cannot be had.
bool InsertaImagen(QTextCursor& cursor, const std::string& spec, const char* folder, TStringErr& err) {
  QImage image;
  if (!CargaImagenRichEdit(spec, folder, image, err)) return false;
  const QString name = QString::fromStdString(spec);
  cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
  QTextImageFormat f;
  f.setName(name);
  f.setWidth(image.width());
  f.setHeight(image.height());
  cursor.insertImage(f);
  return true;
}

}  // namespace

bool CargaImagenRichEdit(const std::string& spec, const char* folder, QImage& out, TStringErr& err) {
  TRichImageSpec s;
  if (!LeeEspecImagen(spec, s)) return err.Set(TStringErr::eFileNotFound, spec.c_str(), nullptr);
  TDibIGformat dib;
  if (!dib.Lee(TStringNomFitx(RutaImagen(s.file, folder).c_str()), err, nullptr)) return false;
  // A top-down picture keeps a negative height.
  const int w = dib.Width(), h = std::abs(dib.Height());
  if (w > kRichEditMaxImagen || h > kRichEditMaxImagen) {
    MensajeTamanyo(err, w, h);
    return false;
  }
  if (w <= 0 || h <= 0) return err.Set(TStringErr::eGenericError, spec.c_str(), nullptr);
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const TColorIG c = dib.GetPixel(x, y);
      line[x] = qRgb(c.Red(), c.Green(), c.Blue());
    }
  }
  if (s.width > 0 && s.height > 0 && (s.width != w || s.height != h))
    image = image.scaled(s.width, s.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  out = std::move(image);
  return true;
}

void PiezasADocumento(const std::vector<TRichTextPiece>& pieces, const char* folder, QTextDocument& doc) {
  doc.clear();
  QTextCursor cursor(&doc);
  for (const TRichTextPiece& p : pieces) {
    switch (p.kind) {
      case TRichTextPiece::ePara:
        cursor.insertBlock();
        break;
      case TRichTextPiece::eText:
        cursor.insertText(QString::fromUtf8(p.text.data(), qsizetype(p.text.size())), FormatoDe(p.style));
        break;
      case TRichTextPiece::eImage: {
        TStringErr err(eReported);
        if (!InsertaImagen(cursor, p.text, folder, err)) Warning_Vornalis(kWarningImagen, err.c_str(), 2);
        break;
      }
    }
  }
}

std::vector<TRichTextPiece> DocumentoAPiezas(const QTextDocument& doc) {
  std::vector<TRichTextPiece> pieces;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b != doc.begin()) pieces.push_back({TRichTextPiece::ePara, {}, {}});
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const QTextCharFormat f = frag.charFormat();
      if (f.isImageFormat()) {
        // Adjacent equal pictures share one fragment, one character each.
        const std::string name = f.toImageFormat().name().toStdString();
        for (int i = 0; i < frag.length(); ++i) pieces.push_back({TRichTextPiece::eImage, {}, name});
        continue;
      }
      const TRichTextStyle style = EstiloDe(f);
      QString text = frag.text();
      qsizetype start = 0;
      for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QChar::LineSeparator && text[i] != QChar::ParagraphSeparator) continue;
        AnyadeTextoRico(pieces, style, text.mid(start, i - start).toStdString());
        if (i < text.size()) pieces.push_back({TRichTextPiece::ePara, {}, {}});
        start = i + 1;
      }
    }
  }
  return pieces;
}

void TRichEditW32::SetTextoRico(const DString& text, const char* folder) {
  if (!edit) return;
  const char* s = text.c_str();
  PiezasADocumento(LeeTextoRico(s, std::strlen(s)), folder, *edit->document());
  edit->moveCursor(QTextCursor::End);
}

DString TRichEditW32::GetTextoRico() const {
  if (!edit) return DString();
  return DString(EscribeTextoRico(DocumentoAPiezas(*edit->document())).c_str());
}

bool TRichEditW32::InsertImage(const DString& spec, const char* folder, TStringErr& err) {
  if (!edit) return err.Set(TStringErr::eGenericError, nullptr, nullptr);
  QTextCursor cursor = edit->textCursor();
  if (!InsertaImagen(cursor, spec.c_str(), folder, err)) return false;
  edit->setTextCursor(cursor);
  return true;
}
