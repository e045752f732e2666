// Small scenes that the screen tests draw: bitmaps, shapes, a glow and Chinese rich text.
#pragma once

#include "rt/display/Bitmap.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/gfx/GlowFilter.h"

namespace rt::scenes {

// A size x size checkerboard of two colours in cells of `cell` pixels.
inline Ref<BitmapData> checker(int size, int cell, uint32_t a, uint32_t b) {
  auto bmd = make<BitmapData>(size, size, true, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) bmd->setPixel32(x, y, ((x / cell + y / cell) % 2) ? b : a);
  return bmd;
}

inline Ref<Bitmap> bitmapAt(Ref<BitmapData> data, double x, double y, bool smoothing = false) {
  auto bitmap = make<Bitmap>(std::move(data), PixelSnapping::Auto, smoothing);
  bitmap->setX(x);
  bitmap->setY(y);
  return bitmap;
}

// Bitmaps: plain, scaled up unsmoothed, rotated with smoothing, half transparent, tinted.
inline void addBitmaps(Stage& stage) {
  auto board = checker(16, 4, 0xFFE03030, 0xFF3050E0);
  stage.addChild(bitmapAt(board, 8, 8));
  auto scaled = bitmapAt(board, 32, 8);
  scaled->setScaleX(2);
  scaled->setScaleY(2);
  stage.addChild(scaled);
  auto rotated = bitmapAt(board, 90, 8, true);
  rotated->setRotation(45);
  stage.addChild(rotated);
  auto faded = bitmapAt(checker(24, 6, 0xFF20A040, 0x80FFFF00), 110, 8);
  faded->setAlpha(0.5);
  stage.addChild(faded);
  auto tinted = bitmapAt(board, 140, 8);
  ColorTransform tint;
  tint.setColor(0x8000FF);
  tinted->setColorTransform(tint);
  stage.addChild(tinted);
}

// Shapes: a stroked rectangle, a circle, a rounded rectangle, a curve and a bitmap fill, in a
// rotated and scaled container.
inline void addShapes(Stage& stage) {
  auto shape = make<Shape>();
  Graphics& g = shape->graphics();
  g.lineStyle(2, 0x202020);
  g.beginFill(0xFFCC00);
  g.drawRect(6, 6, 40, 30);
  g.endFill();
  g.lineStyle();
  g.beginFill(0x00AA88, 0.7);
  g.drawCircle(70, 22, 16);
  g.beginFill(0xAA33CC);
  g.drawRoundRect(96, 6, 50, 30, 16);
  g.endFill();
  g.lineStyle(3, 0xDD2222);
  g.moveTo(6, 70);
  g.curveTo(40, 40, 80, 70);
  stage.addChild(shape);

  auto holder = make<Sprite>();
  holder->setX(120);
  holder->setY(60);
  holder->setRotation(30);
  holder->setScaleX(1.5);
  holder->graphics().beginBitmapFill(checker(8, 2, 0xFF000000, 0xFFFFFFFF), Matrix::scaling(2, 2),
                                     true, false);
  holder->graphics().drawRect(-15, -10, 30, 20);
  stage.addChild(holder);
}

// A glowing star-like shape and a glowing text-free box.
inline void addGlow(Stage& stage) {
  auto box = make<Shape>();
  box->graphics().beginFill(0x2060FF);
  box->graphics().drawRect(0, 0, 40, 24);
  box->setX(20);
  box->setY(18);
  box->setFilters({make<GlowFilter>(0xFFDD00, 1, 12, 12, 2, 2)});
  stage.addChild(box);

  auto ring = make<Shape>();
  ring->graphics().beginFill(0xFFFFFF);
  ring->graphics().drawCircle(0, 0, 14);
  ring->graphics().drawCircle(0, 0, 7);
  ring->setX(110);
  ring->setY(30);
  ring->setFilters({make<GlowFilter>(0xFF0044, 0.9, 8, 8, 3, 1, true)});
  stage.addChild(ring);
}

// Chinese and Latin rich text: colour, size, bold, italic, a line break and a centred paragraph.
inline void addRichText(Stage& stage) {
  auto field = make<TextField>();
  field->setMultiline(true);
  field->setWordWrap(true);
  field->setWidth(176);
  field->setHeight(84);
  field->setX(2);
  field->setY(2);
  field->setBorder(true);
  field->setBorderColor(0x888888);
  field->setHtmlText(
      "<font color='#CC0000' size='18'><b>检测更新中...</b></font><br/>"
      "<font size='13'>下载 <i>12.5MB</i> &amp; 安装</font>"
      "<p align='center'><font color='#0066CC' size='15'>是否更新？</font></p>");
  stage.addChild(field);
}

}  // namespace rt::scenes
