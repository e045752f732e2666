#include "art/Scenery.h"

#include <initializer_list>
#include <iterator>

namespace kelmain {

namespace {

constexpr double W = 720;
constexpr double H = 1280;

struct Circle {
  double x, y, r;
};

// Sky bands from the zenith down to the horizon, lighter towards the ground.
void sky(rt::Graphics& g) {
  const uint32_t bands[] = {0x3C7FB8, 0x4C90C4, 0x5EA2CF, 0x73B4D9, 0x8BC6E2, 0xA6D6EA};
  const double bandHeight = 760.0 / std::size(bands);
  for (size_t i = 0; i < std::size(bands); ++i) {
    g.beginFill(bands[i]);
    g.drawRect(0, bandHeight * static_cast<double>(i), W, bandHeight + 1);
  }
  g.beginFill(0xA6D6EA);
  g.drawRect(0, 760, W, H - 760);
}

// Each circle is its own fill, so that overlapping puffs do not cut holes into each other.
void circles(rt::Graphics& g, uint32_t rgb, double alpha, std::initializer_list<Circle> list) {
  for (const Circle& c : list) {
    g.beginFill(rgb, alpha);
    g.drawCircle(c.x, c.y, c.r);
  }
}

void sunAndClouds(rt::Graphics& g) {
  circles(g, 0xFFF2B0, 0.25, {{565, 470, 120}});
  circles(g, 0xFFE07A, 1, {{565, 470, 72}});
  circles(g, 0xF7FAFC, 1, {{150, 430, 40}, {195, 410, 52}, {245, 432, 38}, {120, 450, 26}});
  circles(g, 0xEEF4F8, 1, {{470, 600, 30}, {510, 585, 40}, {552, 603, 28}});
}

// A closed outline from the left edge along the points to the right edge and down to the bottom.
void ridge(rt::Graphics& g, uint32_t rgb, std::initializer_list<rt::Point> points) {
  g.beginFill(rgb);
  g.moveTo(0, H);
  for (const rt::Point& p : points) g.lineTo(p.x, p.y);
  g.lineTo(W, H);
  g.endFill();
}

struct Curve {
  double cx, cy, ax, ay;  // control point and anchor
};

// A rounded hill: from the left edge at `startY` along the curves, then down to the bottom.
void hill(rt::Graphics& g, uint32_t rgb, double startY, std::initializer_list<Curve> crest) {
  g.beginFill(rgb);
  g.moveTo(0, startY);
  for (const Curve& c : crest) g.curveTo(c.cx, c.cy, c.ax, c.ay);
  g.lineTo(W, H);
  g.lineTo(0, H);
  g.endFill();
}

void land(rt::Graphics& g) {
  ridge(g, 0x8AA9C4,
        {{0, 720},
         {110, 610},
         {190, 680},
         {300, 560},
         {420, 690},
         {520, 620},
         {640, 700},
         {720, 650}});
  ridge(g, 0x6E93B2,
        {{0, 800}, {140, 720}, {260, 790}, {380, 730}, {520, 800}, {620, 745}, {720, 790}});
  hill(g, 0x6DB35A, 860, {{200, 780, 400, 850}, {580, 910, 720, 840}});
  hill(g, 0x4E9A45, 1000, {{300, 920, 720, 1010}});
  // A winding road from the castle down to the viewer.
  g.beginFill(0xE2CFA0);
  g.moveTo(350, 880);
  g.curveTo(300, 1000, 420, 1090);
  g.curveTo(520, 1170, 460, H);
  g.lineTo(600, H);
  g.curveTo(640, 1150, 470, 1080);
  g.curveTo(380, 1000, 372, 880);
  g.endFill();
}

void tower(rt::Graphics& g, double x, double top, double width, double base) {
  g.beginFill(0xEDE6D3);
  g.drawRect(x, top, width, base - top);
  g.beginFill(0xC4524A);
  g.moveTo(x - 8, top);
  g.lineTo(x + width / 2, top - width * 0.9);
  g.lineTo(x + width + 8, top);
  g.endFill();
  g.beginFill(0x5A4A3A);
  g.drawRoundRect(x + width / 2 - 6, top + 24, 12, 20, 12);
  g.endFill();
}

// A house of the town: walls, a roof, a door and a lit window.
void house(rt::Graphics& g, double x, double base, double w, double h, uint32_t wall,
           uint32_t roof) {
  g.beginFill(wall);
  g.drawRect(x, base - h, w, h);
  g.beginFill(roof);
  g.moveTo(x - 10, base - h);
  g.lineTo(x + w / 2, base - h - w * 0.55);
  g.lineTo(x + w + 10, base - h);
  g.endFill();
  g.beginFill(0x6B4E35);
  g.drawRect(x + w * 0.18, base - h * 0.55, w * 0.22, h * 0.55);
  g.beginFill(0xFFE9A8);
  g.drawRect(x + w * 0.58, base - h * 0.7, w * 0.24, h * 0.24);
  g.endFill();
}

void town(rt::Graphics& g) {
  house(g, 40, 1010, 120, 90, 0xF1E3C6, 0xB5533C);
  house(g, 190, 985, 96, 74, 0xE8D8B4, 0x7C5BA6);
  house(g, 520, 1000, 110, 84, 0xF4E9D2, 0x3E7CB1);
  house(g, 600, 1110, 100, 80, 0xEADBC0, 0xC4524A);
  // The shop: a wide house with an awning in stripes.
  house(g, 70, 1170, 170, 120, 0xF6EBD5, 0x8E5B2E);
  for (int i = 0; i < 6; ++i) {
    g.beginFill(i % 2 ? 0xFFFFFF : 0xD9453B);
    g.drawRect(70 + i * 170.0 / 6, 1070, 170.0 / 6 + 0.5, 22);
  }
  g.endFill();
}

void castle(rt::Graphics& g) {
  const double base = 890;
  g.beginFill(0xD9D0BA);
  g.drawRect(290, 800, 140, base - 800);
  for (double x = 290; x < 430; x += 28) g.drawRect(x, 786, 16, 14);
  g.beginFill(0x6B4E35);
  g.drawRoundRect(343, 840, 34, base - 840, 30, 30);
  tower(g, 258, 770, 44, base);
  tower(g, 418, 770, 44, base);
  tower(g, 338, 720, 44, 800);
  g.lineStyle(3, 0x5A4A3A);
  g.moveTo(360, 680);
  g.lineTo(360, 640);
  g.lineStyle();
  g.beginFill(0xF0A030);
  g.moveTo(360, 640);
  g.lineTo(392, 650);
  g.lineTo(360, 660);
  g.endFill();
}

}  // namespace

rt::Ref<rt::Shape> drawScenery() {
  auto shape = rt::make<rt::Shape>();
  shape->setName("scenery");
  rt::Graphics& g = shape->graphics();
  sky(g);
  sunAndClouds(g);
  land(g);
  castle(g);
  town(g);
  return shape;
}

}  // namespace kelmain
