/*
 * Runs the artists once per pixel density and hands their pictures to a writer, either packed into
 * sprite sheets or singly. The density is shared state in Image, so it has to be set before
 * anything is drawn. Each pass draws the pictures, then writes the texts, and finishes with the
 * manifest, which lists what the writer has recorded by then.
 */
#include "AssetBuilder.h"

#include <cstdio>

#include "BackdropArtist.h"
#include "FieldItemArtist.h"
#include "IconArtist.h"
#include "Image.h"
#include "LocalizedStrings.h"
#include "MonsterArtist.h"
#include "MonsterDesigner.h"
#include "PerfumeArtist.h"
#include "SisterApps.h"
#include "SpriteSheet.h"
#include "UiArtist.h"

AssetBuilder::AssetBuilder(const std::string& outDir, int densities)
    : dir_(outDir), densities_(densities), out_(outDir) {}

bool AssetBuilder::buildAll() {
  bool ok = true;
  for (int d = 1; d <= densities_; ++d) {
    // buildAt stands left of && so that a failed density doesn't stop the later ones from being
    // built.
    ok = buildAt(d) && ok;
  }
  // The density outlives this builder, so it goes back to 1 for whatever draws next.
  Image::setDensity(1);
  return ok;
}

bool AssetBuilder::buildAt(int density) {
  Image::setDensity(density);
  if (density > 1) {
    // Density 1 keeps the constructor's writer. Later passes replace it, which also empties the
    // picture list and clears the error flag, so the count and result below belong to this density
    // alone.
    out_ = AssetWriter(dir_ + "/" + std::to_string(density) + "x", true);
  }
  monsters();
  fieldItems();
  backdrops();
  perfumes();
  widgets();
  const bool textsOk = texts();
  // The result can be dropped here: a failed write also clears the writer's ok flag, which is read
  // below.
  out_.manifest();
  std::printf("assetgen: %d pictures written at %dx\n", out_.imageCount(), density);
  return out_.ok() && textsOk;
}

void AssetBuilder::monsters() {
  for (int n = 1; n <= MonsterDesigner::count; ++n) {
    const MonsterGenome g = MonsterDesigner::design(n);
    MonsterArtist artist(g);
    SpriteSheet sheet(5 * (MonsterArtist::frameWidth + 2));
    const std::string base = "chara" + std::to_string(n);
    for (int i = 0; i < MonsterArtist::walkFrames; ++i) {
      sheet.add(base + "_" + std::to_string(i) + ".png", artist.walk(i));
    }
    sheet.add(base + "_broken.png", artist.broken());
    sheet.write(out_, base);
  }
}

void AssetBuilder::fieldItems() {
  SpriteSheet coinEgg(1024);
  for (int rank = 1; rank <= 3; ++rank) {
    for (int i = 0; i < 4; ++i) {
      coinEgg.add("coin" + std::to_string(rank) + "_" + std::to_string(i) + ".png",
                  FieldItemArtist::coin(rank, i));
    }
  }
  for (int rank = 1; rank <= 3; ++rank) {
    for (int i = 0; i < 4; ++i) {
      coinEgg.add("egg" + std::to_string(rank) + "_" + std::to_string(i) + ".png",
                  FieldItemArtist::egg(rank, i));
    }
    coinEgg.add("egg" + std::to_string(rank) + "_broken.png", FieldItemArtist::brokenEgg(rank));
  }
  coinEgg.write(out_, "coin_egg");

  SpriteSheet puff(1024);
  for (int i = 0; i < 8; ++i) {
    puff.add("mokumoku_" + std::to_string(i) + ".png", FieldItemArtist::puff(i));
  }
  puff.write(out_, "mokumoku");
  out_.image("shadow.png", FieldItemArtist::shadow());
}

void AssetBuilder::backdrops() {
  for (int i = 1; i <= 4; ++i) {
    out_.image("sky" + std::to_string(i) + ".png", BackdropArtist::sky(i));
    out_.image("ground" + std::to_string(i) + ".png", BackdropArtist::ground(i));
  }
  out_.image("default_image.png", BackdropArtist::splash());
  out_.image("link_zorp.png", BackdropArtist::banner());
}

void AssetBuilder::perfumes() {
  for (int n = 1; n <= PerfumeArtist::count; ++n) {
    out_.image("food" + std::to_string(n) + ".png", PerfumeArtist::bottle(n));
  }
}

void AssetBuilder::widgets() {
  for (const auto& [name, img] : UiArtist::all()) {
    out_.image(name, img);
  }
  for (const auto& [name, img] : IconArtist::all()) {
    out_.image(name, img);
  }
}

bool AssetBuilder::texts() {
  SisterApps apps;
  // A failed load leaves the writer's flag untouched, so it is reported through this return value.
  if (!apps.load(ASSETGEN_DATA_DIR) || !apps.write(out_)) {
    return false;
  }
  // Above 1x the string tables are skipped and count as success.
  return Image::currentDensity() > 1 ||
         LocalizedStrings::write(out_, ASSETGEN_DATA_DIR, apps.nameKeys());
}
