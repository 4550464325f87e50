/*
 * Draws the pictures of an assets folder into one sheet: a grid of monsters on top and the other
 * manifest pictures on shelves below. The shelf pictures are loaded and placed first, because the
 * sheet's height must be known before its canvas is made. Placing and painting go through items in
 * the same order, so placed[i] belongs to items[i]. An unreadable picture or a missing frame ends
 * the run with a message and false before anything is saved.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "Image.h"
#include "MonsterDesigner.h"
#include "Painter.h"

namespace {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// A file that cannot be opened gives an empty string; for a plist, frameRect then finds nothing
// and write reports the frame as missing.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Finds the frame's {{x,y},{w,h}} entry by pattern, with the dots of the name escaped so they
// match literally. A rect of zeros means not found, which write detects by w == 0.
Rect frameRect(const std::string& plist, const std::string& frame) {
  const std::regex re("<key>" + std::regex_replace(frame, std::regex("\\."), "\\.") +
                      "</key>\\s*<dict>\\s*<key>frame</key>\\s*<string>\\{\\{(\\d+),(\\d+)\\},"
                      "\\{(\\d+),(\\d+)\\}\\}</string>");
  std::smatch m;
  if (!std::regex_search(plist, m, re)) {
    return {};
  }
  return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

void blit(Painter& p, const Image& src, const Rect& r, double x, double y, double scale) {
  p.save();
  p.translate(x, y);
  p.scale(scale, scale);
  // Shifting the source by -r.x, -r.y puts the frame's corner at the origin, so the rectangle
  // below cuts out just that frame.
  cairo_set_source_surface(p.cr(), src.surface(), -r.x, -r.y);
  cairo_rectangle(p.cr(), 0, 0, r.w, r.h);
  cairo_fill(p.cr());
  p.restore();
}

}  // namespace

ContactSheet::ContactSheet(std::string assetsDir) : dir_(std::move(assetsDir)) {}

bool ContactSheet::write(const std::string& path) {
  struct Item {
    std::string name;
    Image image;
    double scale;
  };
  std::vector<Item> items;
  std::istringstream manifest(readFile(dir_ + "/manifest.tsv"));
  std::string line;
  while (std::getline(manifest, line)) {
    const std::string name = line.substr(0, line.find('\t'));
    // Monster sheets such as chara12.png are skipped here because the grid loads them by number; a
    // chara name inside a subfolder stays.
    if (name.rfind("chara", 0) == 0 && name.find('/') == std::string::npos) {
      continue;
    }
    Image img = Image::load(dir_ + "/" + name);
    if (img.width() == 0) {
      std::fprintf(stderr, "contact sheet: cannot read %s\n", name.c_str());
      return false;
    }
    // Tall pictures shrink: a sky 1136 high takes 397 rows. The scale must be read before img is
    // moved from.
    const double scale = img.height() > 700 ? 0.35 : 1.0;
    items.push_back({name, std::move(img), scale});
  }

  const int cols = 5;
  const int cellW = 400;
  const int cellH = 236;
  const int width = cols * cellW;
  // Rounds up, so a partly filled last row still gets its full height.
  const int monsterRows = (MonsterDesigner::count + cols - 1) / cols;
  int top = monsterRows * cellH + 30;

  // Shelf layout of the other pictures, names under each.
  struct Placed {
    int x;
    int y;
  };
  std::vector<Placed> placed;
  int x = 10;
  int shelf = 0;
  for (const Item& it : items) {
    const int w = static_cast<int>(it.image.width() * it.scale);
    const int h = static_cast<int>(it.image.height() * it.scale);
    // At least 130 wide, to leave a narrow picture's name some room; the 24 added to the shelf
    // height below holds that name.
    const int boxW = std::max(w, 130) + 16;
    if (x + boxW > width) {
      x = 10;
      top += shelf + 10;
      shelf = 0;
    }
    placed.push_back({x, top});
    x += boxW;
    shelf = std::max(shelf, h + 24);
  }
  const int height = top + shelf + 10;

  Image sheet(width, height);
  Painter p(sheet);
  cairo_rectangle(p.cr(), 0, 0, width, height);
  p.fill(Color::rgb(214, 222, 214));
  const Color ink = Color::rgb(40, 40, 40);

  for (int n = 1; n <= MonsterDesigner::count; ++n) {
    const std::string base = "chara" + std::to_string(n);
    const Image img = Image::load(dir_ + "/" + base + ".png");
    const std::string plist = readFile(dir_ + "/" + base + ".plist");
    const int cx = ((n - 1) % cols) * cellW;
    const int cy = ((n - 1) / cols) * cellH;
    cairo_rectangle(p.cr(), cx + 4, cy + 4, cellW - 8, cellH - 8);
    p.fill(Color::rgb(236, 242, 236));
    const std::string frames[] = {base + "_0.png", base + "_6.png", base + "_broken.png"};
    // Boxes 128 wide at steps of 130 end at 8 + 260 + 128 = 396, inside the 400-wide cell.
    for (int i = 0; i < 3; ++i) {
      const Rect r = frameRect(plist, frames[i]);
      if (img.width() == 0 || r.w == 0) {
        std::fprintf(stderr, "contact sheet: frame %s missing\n", frames[i].c_str());
        return false;
      }
      cairo_rectangle(p.cr(), cx + 8 + i * 130, cy + 8, 128, 200);
      p.stroke(Color::rgb(190, 200, 190), 1);
      blit(p, img, r, cx + 8 + i * 130, cy + 8, 1.0);
    }
    char label[64];
    std::snprintf(label, sizeof label, "No.%03d  rank %d", n, MonsterDesigner::rankOf(n));
    p.text(label, cx + cellW / 2.0, cy + 220, 16, ink);
  }

  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    const Rect r{0, 0, it.image.width(), it.image.height()};
    const double w = it.image.width() * it.scale;
    const double h = it.image.height() * it.scale;
    cairo_rectangle(p.cr(), placed[i].x - 1, placed[i].y - 1, w + 2, h + 2);
    p.stroke(Color::rgb(170, 180, 170), 1);
    blit(p, it.image, r, placed[i].x, placed[i].y, it.scale);
    p.text(it.name, placed[i].x + std::max(w, 130.0) / 2, placed[i].y + h + 11, 11, ink);
  }
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) {
    std::filesystem::create_directories(parent);
  }
  if (!sheet.save(path)) {
    std::fprintf(stderr, "contact sheet: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
