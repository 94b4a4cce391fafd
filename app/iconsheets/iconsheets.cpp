// Renders the program's pictures from SVG at build time:
//
//   vornalis_iconsheets sheet <table> <frame side> <out.png> <theme folder> <own folder>
//     A row of square frames; frame N is the table row of icon number N.
//   vornalis_iconsheets pictures <svg folder> <out folder>
//     Every <name>.svg of the folder as <name>.png at the picture's own size.
//
// A table line is "<number> <picture> [#rrggbb]"; ';' starts a comment, and
// so does '#' at the start of a line. The picture is an icon name of the
// theme (searched in its context folders, the size nearest the frame first)
// or an SVG file of the own folder when it ends in ".svg"; "<base>+<badge>"
// draws the badge at two thirds of the frame over the bottom-right corner
// of the base. The colour tints every painted pixel. Numbers without a row
// stay transparent.
//
// Any error (an unknown icon, a malformed line, a number given twice)
// names the table line and exits with 1 before the sheet is written, so
// the build stops rather than ship a sheet with a hole.

#include "platform/svg/svgrender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The highest icon number a table may use: keeps a mistyped number from
// asking for a sheet a megapixel wide.
constexpr int kMaxIcon = 4095;

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Row {
  QStringList parts;  // base, then the badge when there is one
  std::optional<uint32_t> tint;
  int line = 0;
};

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw Failure("cannot read " + path.toStdString());
  return f.readAll();
}

// The table, by icon number.
std::map<int, Row> ReadTable(const QString& path) {
  const QString text = QString::fromUtf8(ReadAll(path));
  std::map<int, Row> rows;
  int lineNo = 0;
  for (QString line : text.split('\n')) {
    ++lineNo;
    const QString where = path + ":" + QString::number(lineNo) + ": ";
    const qsizetype comment = line.indexOf(';');
    if (comment >= 0) line.truncate(comment);
    if (line.trimmed().startsWith('#')) continue;
    const QStringList words = line.simplified().split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) continue;
    bool ok = false;
    const int number = words[0].toInt(&ok);
    if (!ok || number < 0 || number > kMaxIcon)
      throw Failure((where + "icon number '" + words[0] + "' is not 0 to " + QString::number(kMaxIcon)).toStdString());
    if (words.size() < 2) throw Failure((where + "icon " + words[0] + " names no picture").toStdString());
    Row row;
    row.line = lineNo;
    row.parts = words[1].split('+');
    if (row.parts.size() > 2 || row.parts.contains(QString()))
      throw Failure((where + "picture '" + words[1] + "' is not <name> or <name>+<badge>").toStdString());
    if (words.size() > 2) {
      const uint32_t v = words[2].mid(1).toUInt(&ok, 16);
      if (!words[2].startsWith('#') || words[2].size() != 7 || !ok)
        throw Failure((where + "tint '" + words[2] + "' is not #rrggbb").toStdString());
      row.tint = v;
    }
    if (words.size() > 3) throw Failure((where + "unexpected '" + words[3] + "'").toStdString());
    if (!rows.emplace(number, row).second)
      throw Failure((where + "icon " + QString::number(number) + " is given twice").toStdString());
  }
  return rows;
}

// The theme's sizes to try for a frame: those that fit, largest first (drawn
// sharp at their own size), then the larger ones, smallest first (scaled).
std::vector<int> SizesFor(int frame) {
  static const int kSizes[] = {16, 22, 24, 32, 48, 64};
  std::vector<int> fit, bigger;
  for (int s : kSizes) (s <= frame ? fit : bigger).push_back(s);
  std::vector<int> out(fit.rbegin(), fit.rend());
  out.insert(out.end(), bigger.begin(), bigger.end());
  return out;
}

QString FindPicture(const QString& name, int frame, const QString& theme, const QString& own) {
  if (name.endsWith(QLatin1String(".svg"))) {
    const QString p = QDir(own).filePath(name);
    if (name.contains('/') || !QFileInfo(p).isFile()) return {};
    return p;
  }
  if (name.contains('/') || name.startsWith('.')) return {};
  const QStringList contexts = QDir(theme).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (int size : SizesFor(frame))
    for (const QString& c : contexts) {
      const QString p = theme + "/" + c + "/" + QString::number(size) + "/" + name + ".svg";
      if (QFileInfo(p).isFile()) return p;
    }
  return {};
}

// The picture at its own size, scaled down to fit limit × limit when
// limit is above 0 and the picture is larger.
QImage Rasterise(const QString& path, int limit, const std::optional<uint32_t>& tint) {
  const QByteArray svg = ReadAll(path);
  const auto* data = reinterpret_cast<const uint8_t*>(svg.constData());
  int w = 0, h = 0;
  std::string error;
  std::vector<uint8_t> bgra;
  if (!platform::SvgSize(data, size_t(svg.size()), w, h, error)) throw Failure(path.toStdString() + ": " + error);
  if (limit > 0 && (w > limit || h > limit)) {
    const double k = double(limit) / std::max(w, h);
    w = std::max(1, int(w * k + 0.5));
    h = std::max(1, int(h * k + 0.5));
  }
  const uint32_t colour = tint.value_or(0);
  if (!platform::RenderSvg(data, size_t(svg.size()), w, h, tint ? &colour : nullptr, bgra, error))
    throw Failure(path.toStdString() + ": " + error);
  return QImage(bgra.data(), w, h, w * 4, QImage::Format_ARGB32).copy();
}

// The picture centred in side × side: at its own size when that fits
// (theme icons are drawn for exact pixel sizes), else scaled down.
QImage Render(const QString& path, int side, const std::optional<uint32_t>& tint) {
  const QImage pic = Rasterise(path, side, tint);
  QImage out(side, side, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.drawImage((side - pic.width()) / 2, (side - pic.height()) / 2, pic);
  return out;
}

void Save(const QImage& image, const QString& path) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || !image.save(&f, "PNG") || !f.commit())
    throw Failure("cannot write " + path.toStdString());
}

void Sheet(const QString& table, int frame, const QString& out, const QString& theme, const QString& own) {
  if (frame < 8 || frame > 256) throw Failure("frame side must be 8 to 256");
  const std::map<int, Row> rows = ReadTable(table);
  if (rows.empty()) throw Failure(table.toStdString() + ": no icons");
  QImage sheet(frame * (rows.rbegin()->first + 1), frame, QImage::Format_ARGB32);
  sheet.fill(Qt::transparent);
  QPainter p(&sheet);
  for (const auto& [number, row] : rows) {
    const QString where = table + ":" + QString::number(row.line) + ": ";
    QImage icon;
    for (qsizetype i = 0; i < row.parts.size(); ++i) {
      const int side = i == 0 ? frame : frame * 2 / 3;
      const QString path = FindPicture(row.parts[i], side, theme, own);
      if (path.isEmpty())
        throw Failure((where + (row.parts[i].endsWith(QLatin1String(".svg"))
                                    ? "no picture '" + row.parts[i] + "' in " + own
                                    : "no icon '" + row.parts[i] + "' in the theme " + theme))
                          .toStdString());
      const QImage pic = Render(path, side, i == 0 ? row.tint : std::nullopt);
      if (i == 0) {
        icon = pic;
      } else {
        QPainter b(&icon);
        b.drawImage(frame - side, frame - side, pic);
      }
    }
    p.drawImage(number * frame, 0, icon);
  }
  p.end();
  Save(sheet, out);
}

void Pictures(const QString& folder, const QString& out) {
  const QStringList svgs = QDir(folder).entryList({"*.svg"}, QDir::Files, QDir::Name);
  if (svgs.isEmpty()) throw Failure(folder.toStdString() + ": no SVG pictures");
  if (!QDir().mkpath(out)) throw Failure("cannot make " + out.toStdString());
  for (const QString& name : svgs)
    Save(Rasterise(QDir(folder).filePath(name), 0, std::nullopt),
         QDir(out).filePath(QFileInfo(name).completeBaseName() + ".png"));
}

int Usage() {
  std::fputs(
      "usage: vornalis_iconsheets sheet <table> <frame side> <out.png> <theme folder> <own folder>\n"
      "       vornalis_iconsheets pictures <svg folder> <out folder>\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<QString> a;
  for (int i = 1; i < argc; ++i) a.push_back(QString::fromLocal8Bit(argv[i]));
  try {
    if (a.size() == 6 && a[0] == "sheet") {
      bool ok = false;
      const int frame = a[2].toInt(&ok);
      if (!ok) return Usage();
      Sheet(a[1], frame, a[3], a[4], a[5]);
    } else if (a.size() == 3 && a[0] == "pictures") {
      Pictures(a[1], a[2]);
    } else {
      return Usage();
    }
  } catch (const Failure& e) {
    std::fprintf(stderr, "vornalis_iconsheets: %s\n", e.what());
    return 1;
  }
  return 0;
}
